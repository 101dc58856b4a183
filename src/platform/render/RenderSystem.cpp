/*
 * Turns the world's active renderers and particle systems into a sorted list of DrawItems for the
 * window. Collect gathers renderers first and particle systems second, lets Finish fill in what
 * depends on the material, and sorts at the end. Items hold raw pointers to components and
 * materials, so a list is good for its own frame only.
 */
#include "platform/render/RenderSystem.h"

#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

#include <algorithm>

namespace hh {

namespace {
// With no material the item counts as opaque and goes into the geometry queue.
void Finish(DrawItem& item, const Component& source, const Material* m) {
    item.source = &source;
    item.material = m;
    item.queue = m ? m->queue() : Material::kGeometryQueue;
    item.transparent = m && m->transparent;
    item.layer = source.gameObject().layer();
}
} // namespace

void RenderSystem::Collect(World& world, std::vector<DrawItem>& out) {
    out.clear();
    // Kept between frames (one thread draws) so that a steady frame allocates nothing.
    static std::vector<Renderer*> renderers;
    static std::vector<ParticleSystem*> systems;
    world.FindObjectsOfType<Renderer>(renderers);
    for (Renderer* r : renderers) {
        if (!r->isActiveAndEnabled())
            continue;
        DrawItem item;
        if (auto* line = dynamic_cast<LineRenderer*>(r)) {
            if (line->positionCount() < 2)
                continue;
            item.kind = DrawItem::Kind::Line;
            // A world-space line keeps the default matrix, since its points are already in world
            // space.
            if (!line->useWorldSpace)
                item.world = line->transform().localToWorldMatrix();
        } else {
            MeshFilter* filter = r->GetComponent<MeshFilter>();
            item.mesh = filter ? filter->sharedMesh() : nullptr;
            if (!item.mesh || item.mesh->triangleCount() == 0)
                continue;
            item.kind = DrawItem::Kind::Mesh;
            item.world = r->transform().localToWorldMatrix();
            item.bounds = r->bounds();
        }
        Finish(item, *r, r->currentMaterial());
        // Reads the material and transparency that Finish has just set, so it has to come after
        // that call.
        item.castShadows = item.kind == DrawItem::Kind::Mesh && r->castShadows && !item.transparent &&
                           !(item.material && item.material->unlit);
        out.push_back(std::move(item));
    }
    world.FindObjectsOfType<ParticleSystem>(systems);
    for (ParticleSystem* ps : systems) {
        if (!ps->isActiveAndEnabled() || ps->particleCount() == 0)
            continue;
        DrawItem item;
        item.kind = DrawItem::Kind::Particles;
        if (ps->simulationSpace == ParticleSystem::SimulationSpace::Local)
            item.world = ps->transform().localToWorldMatrix();
        Finish(item, *ps, ps->material.get());
        out.push_back(std::move(item));
    }
    // A stable insertion sort: the list is nearly in order already (most items are opaque
    // geometry), and std::stable_sort would take a temporary buffer every frame.
    auto before = [](const DrawItem& a, const DrawItem& b) {
        // Transparency outranks the queue: an opaque item in queue 9 comes before a transparent
        // one in queue 1.
        if (a.transparent != b.transparent)
            return !a.transparent;
        return a.queue < b.queue;
    };
    for (size_t i = 1; i < out.size(); ++i) {
        if (!before(out[i], out[i - 1]))
            continue;
        DrawItem item = std::move(out[i]);
        size_t j = i;
        // Stops at an equal item, which keeps the gathering order. With opaque queues 5, 7, 5 the
        // last item is lifted out, 7 shifts right and the first 5 ends the loop, giving 5, 5, 7.
        for (; j > 0 && before(item, out[j - 1]); --j)
            out[j] = std::move(out[j - 1]);
        out[j] = std::move(item);
    }
}

} // namespace hh
