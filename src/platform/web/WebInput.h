#pragma once

#include "platform/core/Math.h"
#include "platform/input/Input.h"

#include <vector>

namespace hh {

// The page's touches, mouse and keys as game input. The first finger down on the canvas is
// touch 0 until it lifts; further fingers are ignored. The left mouse button is touch 0 on a
// desktop browser. Keys go through by name (D wins a level).
class WebInput final : public InputSource {
public:
    // Listens on the canvas (`selector`) for pointer input and on the window for keys.
    explicit WebInput(const char* selector = "#canvas");
    ~WebInput() override;
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // The canvas's size on the page (CSS pixels) and the game's screen size (pixels).
    void SetSizes(Vector2 cssSize, Vector2 screenSize) {
        m_css = cssSize;
        m_screen = screenSize;
    }
    void Poll(double time, InputState& input) override;

    // Page coordinates (origin top-left, y down) to screen pixels (origin bottom-left).
    static Vector2 PageToScreen(Vector2 point, Vector2 cssSize, Vector2 screenSize);

    // Event handlers (called by the browser's callbacks).
    void Finger(InputEvent::Type type, long id, Vector2 point);
    void Mouse(InputEvent::Type type, Vector2 point);
    void Key(bool down, KeyCode key);

private:
    void Queue(InputEvent::Type type, Vector2 point);

    const char* m_selector;
    Vector2 m_css{1, 1}, m_screen{1, 1};
    std::vector<InputEvent> m_pending;
    bool m_fingerDown = false;
    long m_finger = 0;
    bool m_mouseDown = false;
};

} // namespace hh
