#include "platform/core/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace hh {

namespace {
// Frames may start this share of a frame early, so that a display refreshing at the frame rate
// with a little jitter runs exactly one frame per refresh instead of zero and then two.
constexpr double kLead = 0.25;
} // namespace

FramePacer::FramePacer(double frame, int maxFrames)
    : m_frame(frame), m_max(std::max(1, maxFrames)), m_lag(0) {}

int FramePacer::Advance(double elapsed) {
    if (!m_started) {
        // Whatever came before the first refresh (loading) is not game time.
        m_started = true;
        return 1;
    }
    if (elapsed > 0 && std::isfinite(elapsed))
        m_lag += elapsed;
    int frames = static_cast<int>(std::floor((m_lag + kLead * m_frame) / m_frame));
    if (frames > m_max) {
        m_lag = 0; // a stall: what could not be run is dropped
        return m_max;
    }
    frames = std::max(frames, 0);
    m_lag -= frames * m_frame;
    return frames;
}

double FramePacer::untilNext() const {
    return std::max(0.0, m_frame - kLead * m_frame - m_lag);
}

} // namespace hh
