/*
 * Translates SDL events into the game's input events and holds them until the next Poll. Handle
 * converts positions as events arrive, so SetSizes has to be current before it runs. Mouse and
 * finger share one touch: while either is down, a press from the other is refused, and a move or
 * release counts only if its press was accepted.
 */
#include "platform/window/SdlInput.h"

#include <SDL.h>

namespace hh {

Vector2 WindowToScreen(Vector2 p, Vector2 window, Vector2 screen) {
    // With a 540x960 window and a 1080x1920 screen, the point (100, 60) becomes (200, 1800). An
    // empty window side falls back to scale 1 instead of dividing by zero.
    float sx = window.x > 0 ? screen.x / window.x : 1.0f;
    float sy = window.y > 0 ? screen.y / window.y : 1.0f;
    return {p.x * sx, (window.y - p.y) * sy};
}

namespace {

KeyCode FromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    // Letters were mapped by offset above, D being A + 3, which relies on KeyCode keeping its
    // letters consecutive. Keys not listed here become None and are dropped by Handle.
    switch (k) {
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_RETURN:
        return KeyCode::Return;
    default:
        return KeyCode::None;
    }
}

} // namespace

void SdlInput::Queue(InputEvent::Type type, Vector2 windowPoint) {
    InputEvent e;
    e.type = type;
    e.position = WindowToScreen(windowPoint, m_window, m_screen);
    m_pending.push_back(e);
}

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Touches that SDL also reports as mouse clicks are handled as touches.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m_fingerDown)
            return false;
        // Remembered so that motion counts as a drag and the matching release is accepted.
        m_mouseDown = true;
        Queue(InputEvent::Type::TouchDown, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown)
            return false;
        Queue(InputEvent::Type::TouchMove, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_mouseDown)
            return false;
        m_mouseDown = false;
        Queue(InputEvent::Type::TouchUp, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are 0..1 of the window.
        Vector2 p{e.tfinger.x * m_window.x, e.tfinger.y * m_window.y};
        if (e.type == SDL_FINGERDOWN) {
            // A second finger is ignored rather than taking over; the stored id then keeps its
            // moves and lifts from being mistaken for the first finger's.
            if (m_fingerDown || m_mouseDown)
                return false;
            m_fingerDown = true;
            m_finger = e.tfinger.fingerId;
            Queue(InputEvent::Type::TouchDown, p);
        } else if (m_fingerDown && e.tfinger.fingerId == m_finger) {
            if (e.type == SDL_FINGERUP)
                m_fingerDown = false;
            Queue(e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp : InputEvent::Type::TouchMove, p);
        } else {
            return false;
        }
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is dropped, so a held key gives one KeyDown.
        if (e.key.repeat)
            return false;
        KeyCode k = FromSdl(e.key.keysym.sym);
        if (k == KeyCode::None)
            return false;
        InputEvent ev;
        ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        ev.key = k;
        m_pending.push_back(ev);
        return true;
    }
    case SDL_WINDOWEVENT:
        // A release outside the window never arrives; end the touch when focus goes.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && (m_mouseDown || m_fingerDown)) {
            // Clearing both flags also makes a late move or release be ignored, so no TouchUp
            // follows the cancel.
            m_mouseDown = m_fingerDown = false;
            InputEvent ev;
            ev.type = InputEvent::Type::TouchCancel;
            m_pending.push_back(ev);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void SdlInput::Poll(double, InputState& input) {
    // Events are handed over in arrival order, and the list is then emptied so that none is
    // delivered twice.
    for (InputEvent& e : m_pending)
        input.Queue(std::move(e));
    m_pending.clear();
}

} // namespace hh
