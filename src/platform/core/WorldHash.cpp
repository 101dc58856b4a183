/*
 * Folds a world into one digest by a depth-first walk: each object goes in before its children, so
 * the order of roots, components and children is part of what is fed to StateHash.
 */
#include "platform/core/WorldHash.h"

#include "platform/core/StateHash.h"
#include "platform/core/World.h"

namespace hh {
namespace {

void HashObject(const GameObject& go, StateHash& h) {
    h.Add(go.name());
    h.Add(go.activeSelf());
    const Transform& t = go.transform();
    h.Add(t.localPosition());
    h.Add(t.localRotation());
    h.Add(t.localScale());
    for (const auto& c : go.components()) {
        // A destroyed component can still be in the list; it adds nothing, not even its type name.
        if (c->isDestroyed())
            continue;
        h.Add(c->TypeName());
        h.Add(c->isEnabled());
        c->HashState(h);
    }
    for (const Transform* child : t.children())
        HashObject(child->gameObject(), h);
}

} // namespace

std::string WorldHash(const World& world) {
    StateHash h;
    const TimeState& time = world.time();
    h.Add(static_cast<uint64_t>(time.frameCount));
    h.Add(time.time);
    h.Add(time.fixedAccumulator);
    world.random().HashState(h);
    h.Add(world.activeSceneName());
    for (const GameObject* root : world.roots())
        HashObject(*root, h);
    return h.Hex();
}

} // namespace hh
