#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/WorldModule.h"
#include "platform/render/Aabb.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <vector>

namespace hh {

class World;

// One thing to draw this frame, in the order the window should draw it.
struct DrawItem {
    enum class Kind { Mesh, Line, Particles };
    Kind kind = Kind::Mesh;
    // The MeshRenderer, LineRenderer or ParticleSystem; valid until the end of the frame.
    const Component* source = nullptr;
    // Local to world for meshes, local particles and local lines; identity for world-space ones.
    Matrix4x4 world;
    std::shared_ptr<const Mesh> mesh;   // Kind::Mesh only; compare mesh->version() to re-upload
    const Material* material = nullptr; // null: plain white
    int queue = Material::kGeometryQueue;
    bool transparent = false; // blended in the pass after the opaque one
    bool castShadows = false; // an opaque mesh whose renderer throws a shadow
    Aabb bounds;              // world box of a mesh (meshes only)
    int layer = 0;
};

// The rendering side of the frame. Headless it only keeps the draw list; the window walks it.
class RenderSystem : public WorldModule {
public:
    // Lists every enabled renderer (and live particle system) on an active object: opaque first,
    // then by render queue, creation order within a queue. Renderers without anything to draw
    // (no mesh, fewer than two line points, no particles) are left out. `out` is cleared first.
    static void Collect(World& world, std::vector<DrawItem>& out);

    // Refills drawList() after LateUpdate.
    void Render(World& world) override { Collect(world, m_drawList); }
    const std::vector<DrawItem>& drawList() const { return m_drawList; }
    void OnComponentRemoved(Component&) override { m_drawList.clear(); }

private:
    std::vector<DrawItem> m_drawList;
};

} // namespace hh
