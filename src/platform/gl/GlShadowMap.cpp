/*
 * Allocates a 24-bit depth texture, wraps it in a framebuffer without colour, and redirects
 * drawing into it. Create ends with framebuffer 0 and no 2D texture bound, so earlier bindings are
 * lost. BeginDraw leaves its framebuffer, viewport and depth writes in force, so the caller sets
 * its own target and viewport afterwards.
 */
#include "platform/gl/GlShadowMap.h"

#include "platform/gl/GlApi.h"

#include <string>

namespace hh {

Result<std::unique_ptr<GlShadowMap>> GlShadowMap::Create(int resolution) {
    GlApi& g = gl();
    std::unique_ptr<GlShadowMap> s(new GlShadowMap());
    s->m_size = resolution;
    g.GenTextures(1, &s->m_texture);
    g.BindTexture(GL_TEXTURE_2D, s->m_texture);
    g.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a lookup return a comparison, as the main shader's sampler2DShadow needs: against a
    // stored 0.55, a reference of 0.40 passes (sunlit) and 0.60 fails (shadowed).
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    g.BindTexture(GL_TEXTURE_2D, 0);
    g.GenFramebuffers(1, &s->m_fbo);
    g.BindFramebuffer(GL_FRAMEBUFFER, s->m_fbo);
    g.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s->m_texture, 0);
    const GLenum none = GL_NONE;
    g.DrawBuffers(1, &none);
    g.ReadBuffer(GL_NONE);
    GLenum status = g.CheckFramebufferStatus(GL_FRAMEBUFFER);
    g.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // Returning here destroys `s`, whose destructor deletes the texture and framebuffer already
    // made.
    if (status != GL_FRAMEBUFFER_COMPLETE)
        return Error{"the shadow map's framebuffer is incomplete (status " + std::to_string(status) + ")"};
    return s;
}

GlShadowMap::~GlShadowMap() {
    GlApi& g = gl();
    if (m_fbo)
        g.DeleteFramebuffers(1, &m_fbo);
    if (m_texture)
        g.DeleteTextures(1, &m_texture);
}

void GlShadowMap::BeginDraw() {
    GlApi& g = gl();
    g.BindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    g.Viewport(0, 0, m_size, m_size);
    // Must precede the clear, which leaves depth untouched while depth writes are masked off.
    g.DepthMask(GL_TRUE);
    g.Clear(GL_DEPTH_BUFFER_BIT);
}

} // namespace hh
