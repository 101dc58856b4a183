/*
 * Renders into a framebuffer of its own and brings the picture back as RGBA bytes that can be
 * written to a PNG. Create makes the colour and depth storage; drawing between Bind and Unbind
 * lands there, and ReadPixels then copies it out with the top row first. A GL context must be
 * current, with its functions loaded, from Create through destruction.
 */
#include "platform/window/OffscreenTarget.h"

#include "platform/window/GlApi.h"
#include "platform/window/StbApi.h"

#include <cstring>

namespace hh {

Result<std::unique_ptr<OffscreenTarget>> OffscreenTarget::Create(int width, int height) {
    GlApi& g = gl();
    std::unique_ptr<OffscreenTarget> t(new OffscreenTarget());
    t->m_w = width;
    t->m_h = height;
    g.GenFramebuffers(1, &t->m_fbo);
    g.BindFramebuffer(GL_FRAMEBUFFER, t->m_fbo);
    g.GenRenderbuffers(1, &t->m_color);
    g.BindRenderbuffer(GL_RENDERBUFFER, t->m_color);
    g.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t->m_color);
    g.GenRenderbuffers(1, &t->m_depth);
    g.BindRenderbuffer(GL_RENDERBUFFER, t->m_depth);
    g.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t->m_depth);
    // The check looks at the bound framebuffer, so it comes before the unbinding. On failure, t
    // goes out of scope and its destructor deletes what was made.
    GLenum status = g.CheckFramebufferStatus(GL_FRAMEBUFFER);
    g.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        return Error{"the offscreen framebuffer is incomplete (status " + std::to_string(status) + ")"};
    return t;
}

OffscreenTarget::~OffscreenTarget() {
    GlApi& g = gl();
    if (m_fbo)
        g.DeleteFramebuffers(1, &m_fbo);
    for (unsigned* rb : {&m_color, &m_depth})
        if (*rb)
            g.DeleteRenderbuffers(1, rb);
}

void OffscreenTarget::Bind() {
    gl().BindFramebuffer(GL_FRAMEBUFFER, m_fbo);
}

void OffscreenTarget::Unbind() {
    gl().BindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> OffscreenTarget::ReadPixels() const {
    GlApi& g = gl();
    auto w = static_cast<size_t>(m_w), h = static_cast<size_t>(m_h);
    std::vector<uint8_t> bottomUp(w * h * 4);
    // The target stays bound after the read; call Unbind before drawing to the default framebuffer
    // again.
    g.BindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    // Rows are packed without padding, to match the w * h * 4 buffer.
    g.PixelStorei(GL_PACK_ALIGNMENT, 1);
    g.ReadPixels(0, 0, m_w, m_h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> out(bottomUp.size());
    // GL returns the bottom row first, while images start at the top: with h = 3, output row 0
    // comes from row 2.
    for (size_t y = 0; y < h; ++y)
        std::memcpy(&out[y * w * 4], &bottomUp[(h - 1 - y) * w * 4], w * 4);
    return out;
}

Status OffscreenTarget::WritePng(const std::string& path, int width, int height,
                                 const std::vector<uint8_t>& rgba) {
    // The PNG writer gets only a pointer and the dimensions, so a short buffer would be read past
    // its end.
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return Error{"the image has the wrong number of pixels"};
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4))
        return Error{"cannot write " + path};
    return {};
}

} // namespace hh
