#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hh {

// A framebuffer of its own (colour and depth) to draw a frame that never reaches a screen:
// shots and tests, single-sampled like the window's own framebuffer (the renderer's edge filter
// smooths the frame). With several samples a pixel it is multisampled and resolved when read.
// Needs a current GL context for its whole life.
class OffscreenTarget {
public:
    static constexpr int kIconSamples = 4;
    // `samples` above the driver's limit are cut to it; 1 or less draws without multisampling.
    static Result<std::unique_ptr<OffscreenTarget>> Create(int width, int height, int samples = 1);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Makes it the target of the following draws; Unbind makes it the window's framebuffer.
    void Bind();
    static void Unbind();
    int width() const { return m_w; }
    int height() const { return m_h; }
    int samples() const { return m_samples; }
    // RGBA bytes, the top row first (as image files store them).
    std::vector<uint8_t> ReadPixels() const;

    // Writes RGBA pixels (top row first) as a PNG file, the way AtomicFile::Write writes.
    static Status WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

private:
    OffscreenTarget() = default;
    // Averages the samples into the single-sampled copy; the copy's framebuffer, or the target's
    // own when it is not multisampled.
    unsigned Resolve() const;
    int m_w = 0, m_h = 0, m_samples = 1;
    unsigned m_fbo = 0, m_color = 0, m_depth = 0;
    unsigned m_resolveFbo = 0, m_resolveColor = 0; // single-sampled copy, when multisampled
};

} // namespace hh
