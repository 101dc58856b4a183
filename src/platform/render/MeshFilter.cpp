/*
 * Resolves which mesh an object shows and keeps edits private to one filter. A mesh set at run
 * time hides the model, and a model hides the primitive. Setting null through either setter clears
 * both pointers, so the model or primitive shows again. While the filter owns a mesh, both
 * pointers refer to it.
 */
#include "platform/render/MeshFilter.h"

namespace hh {

std::shared_ptr<const Mesh> MeshFilter::PrimitiveMesh(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::None:
        return nullptr;
    case PrimitiveType::Cube:
        return Mesh::Cube();
    case PrimitiveType::Sphere:
        return Mesh::Sphere();
    case PrimitiveType::Capsule:
        return Mesh::Capsule();
    case PrimitiveType::Cylinder:
        return Mesh::Cylinder();
    case PrimitiveType::Plane:
        return Mesh::Plane();
    case PrimitiveType::Quad:
        return Mesh::Quad();
    case PrimitiveType::Cone:
        return Mesh::Cone();
    }
    return nullptr;
}

std::shared_ptr<const Mesh> MeshFilter::sharedMesh() const {
    // Changing `model` or `primitive` has no visible effect while this is set.
    if (m_shared)
        return m_shared;
    if (model)
        return model->mesh;
    return PrimitiveMesh(primitive);
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!m_own) {
        std::shared_ptr<const Mesh> from = sharedMesh();
        m_own = from ? std::make_shared<Mesh>(*from) : std::make_shared<Mesh>();
        // Drawing goes through sharedMesh(), so the copy must replace the shared mesh there or
        // edits would not show.
        m_shared = m_own;
    }
    return m_own;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    m_own = mesh;
    m_shared = std::move(mesh);
}

void MeshFilter::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    // Drops the old private mesh, so the next mesh() call copies the new shared one instead of
    // returning stale data.
    m_own.reset();
    m_shared = std::move(mesh);
}

} // namespace hh
