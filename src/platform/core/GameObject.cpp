/*
 * Owns a game object's components and keeps its effective active state in step with its ancestors.
 * SetActive changes the object's own flag, then RefreshActive carries the result down the subtree
 * and has the world activate or deactivate the components it finds there. Parent and child lookups
 * go through the transform, so it must be in place before they are used.
 */
#include "platform/core/GameObject.h"

#include "platform/core/World.h"

namespace hh {

GameObject::GameObject(World& world, std::string name) : m_world(&world), m_name(std::move(name)) {}

GameObject::~GameObject() = default;

int GameObject::ChildCount() const {
    return m_transform->childCount();
}
GameObject* GameObject::ChildObject(int index) const {
    return &m_transform->GetChild(index)->gameObject();
}
GameObject* GameObject::ParentObject() const {
    Transform* p = m_transform->parent();
    return p ? &p->gameObject() : nullptr;
}

Component* GameObject::AddComponentOwned(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Set before the world sees the component, since callbacks run by ActivateComponent may reach
    // the object through it.
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    m_world->Register(*raw);
    if (!m_constructing && m_activeInHierarchy)
        m_world->ActivateComponent(*raw);
    return raw;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active)
        return;
    m_activeSelf = active;
    Transform* p = m_transform->parent();
    // A root counts as having an active parent. Switching an object on under an inactive parent
    // changes only m_activeSelf: RefreshActive computes false again and returns.
    RefreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

namespace {
// RefreshActive's lists, one pair per nesting depth (a callback may switch other objects),
// kept between calls: switching objects on and off in play allocates nothing.
struct ActiveScratch {
    std::vector<GameObject*> changed;
    std::vector<Component*> comps;
};
// Held by pointer so that a nested call growing this vector leaves the outer call's ActiveScratch,
// still referenced by its lease, where it is.
thread_local std::vector<std::unique_ptr<ActiveScratch>> t_activeScratch;
thread_local size_t t_activeDepth = 0;

struct ActiveScratchLease {
    ActiveScratch& s;
    ActiveScratchLease() : s(Take()) {}
    ~ActiveScratchLease() { --t_activeDepth; }
    ActiveScratchLease(const ActiveScratchLease&) = delete;
    ActiveScratchLease& operator=(const ActiveScratchLease&) = delete;
    static ActiveScratch& Take() {
        if (t_activeScratch.size() <= t_activeDepth)
            t_activeScratch.push_back(std::make_unique<ActiveScratch>());
        ActiveScratch& s = *t_activeScratch[t_activeDepth++];
        s.changed.clear();
        s.comps.clear();
        return s;
    }
};
} // namespace

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && m_activeSelf;
    if (now == m_activeInHierarchy)
        return;
    ActiveScratchLease lease;
    // Flags first for the whole subtree, so that callbacks see a consistent hierarchy.
    std::vector<GameObject*>& changed = lease.s.changed;
    struct Walk {
        static void Run(GameObject& go, bool parentOn, std::vector<GameObject*>& out) {
            bool on = parentOn && go.m_activeSelf;
            // Stops at a child whose effective state stays the same: one with m_activeSelf false
            // under a parent just switched on remains off, and so does everything below it.
            if (on == go.m_activeInHierarchy)
                return;
            go.m_activeInHierarchy = on;
            out.push_back(&go);
            for (Transform* c : go.m_transform->children())
                Run(c->gameObject(), on, out);
        }
    };
    Walk::Run(*this, parentActive, changed);
    for (GameObject* go : changed) {
        if (go->m_constructing)
            continue;
        // Copy: callbacks may add components.
        std::vector<Component*>& comps = lease.s.comps;
        comps.clear();
        for (auto& c : go->m_components)
            comps.push_back(c.get());
        for (Component* c : comps) {
            if (now) {
                // An earlier callback may have switched this object off again, so the flag is read
                // afresh for each component.
                if (go->m_activeInHierarchy)
                    m_world->ActivateComponent(*c);
            } else {
                m_world->DeactivateComponent(*c);
                // Needed besides the deactivation because a disabled behaviour can still have
                // routines running.
                m_world->StopAllCoroutines(*c);
            }
        }
    }
}

} // namespace hh
