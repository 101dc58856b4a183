#pragma once

namespace hh {

// Turns a display's clock into whole game frames of one fixed length, so that a game in a
// window steps exactly as a headless run does and a recording of it replays exactly. A display
// faster than the frame runs a frame on some of its refreshes only; a slower one runs several
// frames per refresh, up to `maxFrames`, beyond which the game slows down instead of jumping.
class FramePacer {
public:
    // `frame`: seconds per game frame (1/60); `maxFrames`: most frames run for one refresh.
    explicit FramePacer(double frame = 1.0 / 60.0, int maxFrames = 4);

    // `elapsed`: seconds of the display's clock since the last call. Returns how many frames to
    // run now. The first call runs one whatever it is given.
    int Advance(double elapsed);
    // Seconds until the next frame is due (0 when it is due now), for sleeping.
    double untilNext() const;
    double frame() const { return m_frame; }

private:
    double m_frame;
    int m_max;
    double m_lag; // display time not yet run as frames; may run a quarter frame ahead
    bool m_started = false;
};

} // namespace hh
