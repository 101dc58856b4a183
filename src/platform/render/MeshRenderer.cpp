/*
 * Finds the world box of the mesh its sibling MeshFilter currently shows, asking afresh on each
 * call so that a swapped mesh or moved object counts at once.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"

namespace hh {

Aabb MeshRenderer::bounds() const {
    MeshFilter* filter = GetComponent<MeshFilter>();
    std::shared_ptr<const Mesh> mesh = filter ? filter->sharedMesh() : nullptr;
    // A mesh without vertices has no extent to transform, so it is treated like a missing one.
    if (!mesh || mesh->vertexCount() == 0)
        return Renderer::bounds();
    return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

} // namespace hh
