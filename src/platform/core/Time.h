#pragma once

#include <cstdint>

namespace hh {

// The clock of one world. Seconds; the frame time is fixed in headless runs (1/60 s).
struct TimeState {
    double time = 0.0;      // game time at the start of this frame
    float deltaTime = 0.0f; // seconds since the last frame (fixedDeltaTime inside a fixed step)
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float unscaledDeltaTime = 0.0f;
    double unscaledTime = 0.0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0.0;
};

// The game's clock calls, reading the current world.
struct Time {
    static float deltaTime();
    static float fixedDeltaTime();
    static float unscaledDeltaTime();
    static float time();
    static uint64_t frameCount();
    static float timeScale();
    static void set_timeScale(float scale);
};

} // namespace hh
