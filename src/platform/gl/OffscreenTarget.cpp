/*
 * Draws go into a framebuffer built from renderbuffers, and its pixels come back to memory and out
 * as a PNG. Create makes one framebuffer, plus a single-sampled twin when multisampling is in
 * effect. ReadPixels goes through Resolve, which copies into the twin if there is one, because
 * multisampled storage cannot be read directly. Both leave framebuffer bindings changed, so Bind
 * has to be called again before drawing continues.
 */
#include "platform/gl/OffscreenTarget.h"

#include "platform/gl/GlApi.h"
#include "platform/gl/StbApi.h"
#include "platform/store/AtomicFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace hh {

namespace {

// A framebuffer with colour and depth renderbuffers of `samples` (0: not multisampled).
GLenum MakeFramebuffer(int w, int h, int samples, bool depth, unsigned& fbo, unsigned& color,
                       unsigned* depthRb) {
    GlApi& g = gl();
    g.GenFramebuffers(1, &fbo);
    g.BindFramebuffer(GL_FRAMEBUFFER, fbo);
    g.GenRenderbuffers(1, &color);
    g.BindRenderbuffer(GL_RENDERBUFFER, color);
    // With `samples` 0 this is ordinary single-sampled storage, so one path serves both the drawn
    // framebuffer and its resolve copy.
    g.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (depth) {
        g.GenRenderbuffers(1, depthRb);
        g.BindRenderbuffer(GL_RENDERBUFFER, *depthRb);
        g.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        g.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, *depthRb);
    }
    GLenum status = g.CheckFramebufferStatus(GL_FRAMEBUFFER);
    g.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return status;
}

} // namespace

Result<std::unique_ptr<OffscreenTarget>> OffscreenTarget::Create(int width, int height, int samples) {
    GlApi& g = gl();
    std::unique_ptr<OffscreenTarget> t(new OffscreenTarget());
    t->m_w = width;
    t->m_h = height;
    GLint most = 1;
    g.GetIntegerv(GL_MAX_SAMPLES, &most);
    // Clamped to 1 up to the driver's limit: with a limit of 4, a request for 8 gives 4, and 0 or
    // a negative number gives 1.
    t->m_samples = std::max(1, std::min(samples, static_cast<int>(most)));
    // One sample is passed on as 0, because a count of 1 may still give multisampled storage,
    // which would then have no copy to resolve into.
    int multi = t->m_samples > 1 ? t->m_samples : 0;
    GLenum status = MakeFramebuffer(width, height, multi, true, t->m_fbo, t->m_color, &t->m_depth);
    // The resolve copy needs no depth, as only colour is blitted. It is tried only after the first
    // framebuffer proves complete, so `status` tells of whichever failed.
    if (status == GL_FRAMEBUFFER_COMPLETE && multi)
        status = MakeFramebuffer(width, height, 0, false, t->m_resolveFbo, t->m_resolveColor, nullptr);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        return Error{"the offscreen framebuffer is incomplete (status " + std::to_string(status) + ")"};
    return t;
}

OffscreenTarget::~OffscreenTarget() {
    GlApi& g = gl();
    // Names still 0 were never created, as with the resolve pair of a single-sampled target or
    // after a failed Create.
    for (unsigned* fb : {&m_fbo, &m_resolveFbo})
        if (*fb)
            g.DeleteFramebuffers(1, fb);
    for (unsigned* rb : {&m_color, &m_depth, &m_resolveColor})
        if (*rb)
            g.DeleteRenderbuffers(1, rb);
}

void OffscreenTarget::Bind() {
    gl().BindFramebuffer(GL_FRAMEBUFFER, m_fbo);
}

void OffscreenTarget::Unbind() {
    gl().BindFramebuffer(GL_FRAMEBUFFER, 0);
}

unsigned OffscreenTarget::Resolve() const {
    GlApi& g = gl();
    if (!m_resolveFbo)
        return m_fbo;
    g.BindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    g.BindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFbo);
    // A multisampled source needs source and destination rectangles of the same size, which holds
    // since both framebuffers were made from m_w and m_h.
    g.BlitFramebuffer(0, 0, m_w, m_h, 0, 0, m_w, m_h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return m_resolveFbo;
}

std::vector<uint8_t> OffscreenTarget::ReadPixels() const {
    GlApi& g = gl();
    auto w = static_cast<size_t>(m_w), h = static_cast<size_t>(m_h);
    std::vector<uint8_t> bottomUp(w * h * 4);
    // Resolve runs first, as the argument, and leaves separate read and draw bindings; this call
    // then points both at the framebuffer to read.
    g.BindFramebuffer(GL_FRAMEBUFFER, Resolve());
    g.PixelStorei(GL_PACK_ALIGNMENT, 1);
    g.ReadPixels(0, 0, m_w, m_h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> out(bottomUp.size());
    // GL returns the bottom row first, so rows are copied in reverse: with h = 3, output row 0
    // comes from row 2.
    for (size_t y = 0; y < h; ++y)
        std::memcpy(&out[y * w * 4], &bottomUp[(h - 1 - y) * w * 4], w * 4);
    return out;
}

Status OffscreenTarget::WritePng(const std::string& path, int width, int height,
                                 const std::vector<uint8_t>& rgba) {
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return Error{"the image has the wrong number of pixels"};
    // Encoded in memory first, then written with every step checked: stb's own file writer
    // reports success on a full disk.
    std::string png;
    // The encoder may hand over its output in pieces, so each call appends to the string passed as
    // context.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) || png.empty())
        return Error{"cannot encode the picture for " + path};
    // Through a temporary file and a rename: a failed write never leaves half a picture, and a
    // device or FIFO in the picture's place is refused rather than written to.
    return AtomicFile::Write(path, png);
}

} // namespace hh
