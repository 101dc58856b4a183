#pragma once

namespace hh::test {

// What the player standing in a security camera's zone comes to, by game state, whether the
// camera is switched off and whether he hides in a drum: the log line and whether he loses.
struct CameraContactCase {
    const char* state;
    bool cameraOff;
    bool hidden;
    const char* line;
    bool loses;
};

inline constexpr CameraContactCase kCameraContactCases[] = {
    {"Playing", false, false, "Player DIE", true},
    {"Win", false, false, "Player DIE", true},
    {"Playing", true, false, "SecurityCamera disable", false},
    {"Playing", false, true, "Player protected", false},
};

} // namespace hh::test
