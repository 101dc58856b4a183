#include "platform/render/RenderSystem.h"

#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

#include <algorithm>

namespace hh {

namespace {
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
    for (Renderer* r : world.FindObjectsOfType<Renderer>()) {
        if (!r->isActiveAndEnabled())
            continue;
        DrawItem item;
        if (auto* line = dynamic_cast<LineRenderer*>(r)) {
            if (line->positionCount() < 2)
                continue;
            item.kind = DrawItem::Kind::Line;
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
        item.castShadows = item.kind == DrawItem::Kind::Mesh && r->castShadows && !item.transparent &&
                           !(item.material && item.material->unlit);
        out.push_back(std::move(item));
    }
    for (ParticleSystem* ps : world.FindObjectsOfType<ParticleSystem>()) {
        if (!ps->isActiveAndEnabled() || ps->particleCount() == 0)
            continue;
        DrawItem item;
        item.kind = DrawItem::Kind::Particles;
        if (ps->simulationSpace == ParticleSystem::SimulationSpace::Local)
            item.world = ps->transform().localToWorldMatrix();
        Finish(item, *ps, ps->material.get());
        out.push_back(std::move(item));
    }
    std::stable_sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.transparent != b.transparent)
            return !a.transparent;
        return a.queue < b.queue;
    });
}

} // namespace hh
