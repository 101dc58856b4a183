/*
 * Lets a frame be drawn into an off-screen texture and then filters it into another framebuffer
 * with one full-screen triangle. Create makes the parts that do not depend on size; Begin makes or
 * reuses the sized texture, depth buffer and framebuffer; Apply reads the texture back. Begin
 * leaves the viewport to its caller.
 */
#include "platform/gl/GlEdgeFilter.h"

#include "platform/gl/GlApi.h"
#include "platform/gl/GlShaders.h"

namespace hh {

Result<std::unique_ptr<GlEdgeFilter>> GlEdgeFilter::Create() {
    GlApi& g = gl();
    Result<unsigned> program = GlShaders::BuildEdgeFilter();
    if (!program)
        return Error{program.error()};
    std::unique_ptr<GlEdgeFilter> f(new GlEdgeFilter());
    f->m_program = *program;
    f->m_uFrame = g.GetUniformLocation(f->m_program, "uFrame");
    f->m_uTexel = g.GetUniformLocation(f->m_program, "uTexel");
    // The full-screen triangle comes from the vertex index alone; core GL still wants a VAO bound.
    g.GenVertexArrays(1, &f->m_vao);
    return f;
}

GlEdgeFilter::~GlEdgeFilter() {
    Release();
    GlApi& g = gl();
    if (m_vao)
        g.DeleteVertexArrays(1, &m_vao);
    if (m_program)
        g.DeleteProgram(m_program);
}

// Frees just the sized objects. Zeroing the names makes a second call harmless and keeps Begin
// from reusing a deleted framebuffer.
void GlEdgeFilter::Release() {
    GlApi& g = gl();
    if (m_fbo)
        g.DeleteFramebuffers(1, &m_fbo);
    if (m_color)
        g.DeleteTextures(1, &m_color);
    if (m_depth)
        g.DeleteRenderbuffers(1, &m_depth);
    m_fbo = m_color = m_depth = 0;
    m_w = m_h = 0;
}

bool GlEdgeFilter::Begin(int width, int height) {
    GlApi& g = gl();
    if (width <= 0 || height <= 0)
        return false;
    if (m_fbo && width == m_w && height == m_h) {
        g.BindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        return true;
    }
    Release();
    g.GenTextures(1, &m_color);
    g.BindTexture(GL_TEXTURE_2D, m_color);
    g.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Bilinear: the filter's blends read between texels along the edge.
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.BindTexture(GL_TEXTURE_2D, 0);
    // Depth is needed for testing while the scene is drawn but is not sampled later, so a
    // renderbuffer is enough.
    g.GenRenderbuffers(1, &m_depth);
    g.BindRenderbuffer(GL_RENDERBUFFER, m_depth);
    g.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    g.GenFramebuffers(1, &m_fbo);
    g.BindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    g.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color, 0);
    g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    if (g.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Release();
        return false;
    }
    m_w = width;
    m_h = height;
    return true;
}

void GlEdgeFilter::Apply(unsigned target) {
    GlApi& g = gl();
    // Binding the target first also detaches the filter's framebuffer; sampling m_color while
    // drawing into it would be undefined.
    g.BindFramebuffer(GL_FRAMEBUFFER, target);
    g.Viewport(0, 0, m_w, m_h);
    // The pass must replace the target's pixels, whatever its depth buffer holds and whichever way
    // the triangle winds.
    g.Disable(GL_BLEND);
    g.Disable(GL_DEPTH_TEST);
    g.Disable(GL_CULL_FACE);
    g.UseProgram(m_program);
    g.Uniform1i(m_uFrame, 0);
    // One texel's step in texture coordinates: 1/1280 across for a frame 1280 pixels wide.
    g.Uniform2f(m_uTexel, 1.0f / static_cast<float>(m_w), 1.0f / static_cast<float>(m_h));
    g.ActiveTexture(GL_TEXTURE0);
    g.BindTexture(GL_TEXTURE_2D, m_color);
    g.BindVertexArray(m_vao);
    g.DrawArrays(GL_TRIANGLES, 0, 3);
    g.BindVertexArray(0);
}

} // namespace hh
