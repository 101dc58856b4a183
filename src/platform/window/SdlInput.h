#pragma once

#include "platform/core/Math.h"
#include "platform/input/Input.h"

#include <cstdint>
#include <vector>

union SDL_Event;

namespace hh {

// Window points (origin top-left, y down) to the game's screen pixels (origin bottom-left),
// scaled from the window's size to the screen the UI and the camera use.
Vector2 WindowToScreen(Vector2 windowPoint, Vector2 windowSize, Vector2 screenSize);

// The window's mouse, touch and keys as game input. The left mouse button is touch 0 (press,
// drag, release); real touch events drive it on devices that have them, the first finger
// down being touch 0 until it lifts. Keys go through by name (D wins a level).
class SdlInput final : public InputSource {
public:
    // Screen size in pixels, as the UI system reports it; window size in points.
    void SetSizes(Vector2 windowSize, Vector2 screenSize) {
        m_window = windowSize;
        m_screen = screenSize;
    }
    // Takes one SDL event; returns true when it was input.
    bool Handle(const SDL_Event& e);
    void Poll(double time, InputState& input) override;

private:
    void Queue(InputEvent::Type type, Vector2 windowPoint);

    Vector2 m_window{540, 960}, m_screen{540, 960};
    std::vector<InputEvent> m_pending;
    bool m_mouseDown = false;
    bool m_fingerDown = false;
    int64_t m_finger = 0;
};

} // namespace hh
