#pragma once

#include "platform/core/Component.h"
#include "platform/data/Asset.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshModel.h"

#include <memory>

namespace hh {

enum class PrimitiveType { None, Cube, Sphere, Capsule, Cylinder, Plane, Quad, Cone };

// Hands a mesh to the renderer on the same object: one set at run time, else the model's,
// else the named primitive's.
class MeshFilter final : public Component {
public:
    const char* TypeName() const override { return "MeshFilter"; }

    PrimitiveType primitive = PrimitiveType::None;
    AssetRef<MeshModel> model;

    // What is drawn; may be shared with other filters (read-only). Null when nothing is set.
    std::shared_ptr<const Mesh> sharedMesh() const;
    // This filter's own mesh, to edit: the first call copies the shared one (or starts empty),
    // so the primitive or model that other objects use is never changed.
    std::shared_ptr<Mesh> mesh();
    // Uses `mesh` as this filter's own; the caller may keep editing it (a mesh rebuilt every
    // frame is handed over once).
    void SetMesh(std::shared_ptr<Mesh> mesh);
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);

    static std::shared_ptr<const Mesh> PrimitiveMesh(PrimitiveType type);

private:
    std::shared_ptr<const Mesh> m_shared;
    std::shared_ptr<Mesh> m_own;
};

} // namespace hh
