#pragma once

#include "platform/core/Result.h"

#include <memory>

namespace hh {

// Smooths the frame's edges after it is drawn, instead of multisampling it: the scene is drawn
// into a texture of this filter's, then one full-screen pass copies it into the real target,
// blending across the edges it finds by their contrast in brightness. On a software renderer
// this costs a fraction of 4x multisampling (which is also all llvmpipe offers for 2x), and the
// window can take the filtered frame straight into its own framebuffer. Needs a current GL
// context for its whole life.
class GlEdgeFilter {
public:
    static Result<std::unique_ptr<GlEdgeFilter>> Create();
    ~GlEdgeFilter();
    GlEdgeFilter(const GlEdgeFilter&) = delete;
    GlEdgeFilter& operator=(const GlEdgeFilter&) = delete;

    // Makes the filter's texture (`width` x `height` pixels, with depth) the draw target, sized
    // anew when the frame's size changed; false when the driver refuses that size.
    bool Begin(int width, int height);
    // Draws the filtered frame into `target` (a framebuffer name, 0 the window's) and leaves it
    // bound, with blending, depth and culling off. Only after Begin succeeded.
    void Apply(unsigned target);

private:
    GlEdgeFilter() = default;
    void Release();
    unsigned m_program = 0, m_vao = 0;
    int m_uFrame = -1, m_uTexel = -1;
    int m_w = 0, m_h = 0;
    unsigned m_fbo = 0, m_color = 0, m_depth = 0;
};

} // namespace hh
