#pragma once

#include "platform/core/Result.h"

#include <memory>

namespace hh {

// A square depth texture the sun draws into, sampled with hardware depth comparison (bilinear
// where the driver filters it). Needs a current GL context for its whole life.
class GlShadowMap {
public:
    static Result<std::unique_ptr<GlShadowMap>> Create(int resolution);
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Makes it the draw target (viewport included) and clears it to the far plane.
    void BeginDraw();
    int resolution() const { return m_size; }
    unsigned texture() const { return m_texture; }

private:
    GlShadowMap() = default;
    int m_size = 0;
    unsigned m_fbo = 0, m_texture = 0;
};

} // namespace hh
