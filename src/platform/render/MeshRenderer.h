#pragma once

#include "platform/render/Renderer.h"

namespace hh {

// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer final : public Renderer {
public:
    const char* TypeName() const override { return "MeshRenderer"; }
    // The filter's mesh bounds carried into the world (zero size at the object without one).
    Aabb bounds() const override;
};

} // namespace hh
