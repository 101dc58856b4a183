/*
 * Turns queued input events into one frame's stable picture of touch, keys and clicks. Latch first
 * ages the previous frame's state, then applies events in order until one has to wait for the next
 * frame. The static Input calls read the result through the current world, so what they return
 * depends on Latch having run for that frame.
 */
#include "platform/input/Input.h"

#include "platform/core/World.h"

#include <algorithm>

namespace hh {
namespace {
// Indexed by KeyCode, so the order and number of entries must match the enum.
const char* const kKeyNames[] = {"None", "A", "B", "C", "D", "E", "F", "G",     "H",      "I",
                                 "J",    "K", "L", "M", "N", "O", "P", "Q",     "R",      "S",
                                 "T",    "U", "V", "W", "X", "Y", "Z", "Space", "Escape", "Return"};
}

KeyCode KeyCodeFromName(const std::string& name) {
    for (size_t i = 1; i < static_cast<size_t>(KeyCode::Count); ++i)
        if (name == kKeyNames[i])
            return static_cast<KeyCode>(i);
    return KeyCode::None;
}

const char* KeyCodeName(KeyCode key) {
    size_t i = static_cast<size_t>(key);
    return i < static_cast<size_t>(KeyCode::Count) ? kKeyNames[i] : "None";
}

void InputState::Latch() {
    // Down and up flags last one frame, while m_keys carries the held state over. Clicks nobody
    // consumed are dropped here too.
    std::fill(std::begin(m_keysDown), std::end(m_keysDown), false);
    std::fill(std::begin(m_keysUp), std::end(m_keysUp), false);
    m_clicks.clear();
    if (m_hasTouch) {
        // The ended touch was visible for a whole frame, so it goes away now.
        if (m_touch.phase == TouchPhase::Ended || m_touch.phase == TouchPhase::Canceled) {
            m_hasTouch = false;
        } else {
            m_touch.phase = TouchPhase::Stationary;
            m_touch.deltaPosition = {};
        }
    }
    bool touchChanged = false; // a begin or end was applied this frame
    size_t used = 0;
    // `used` counts applied events. A stop leaves it on the waiting event, which holds back
    // everything behind it, keys and clicks included, to preserve order. Down and up queued
    // together give Began in this frame, Ended in the next and no touch in the third.
    for (; used < m_queue.size(); ++used) {
        InputEvent& e = m_queue[used];
        bool stop = false;
        switch (e.type) {
        case InputEvent::Type::TouchDown:
            if (touchChanged) {
                stop = true;
                break;
            }
            if (!m_hasTouch) {
                m_hasTouch = true;
                m_downAt = e.position;
                m_touch = Touch{0, e.position, {}, TouchPhase::Began};
            } else if (MoveTouchTo(e.position)) {
                m_touch.phase = TouchPhase::Moved;
            }
            touchChanged = true;
            break;
        case InputEvent::Type::TouchMove:
            if (!m_hasTouch)
                break;
            if (m_touch.phase == TouchPhase::Ended || m_touch.phase == TouchPhase::Canceled) {
                stop = true;
                break;
            }
            // A finger that lands and moves in one frame stays Began, though its position and
            // delta include the move.
            if (MoveTouchTo(e.position) && m_touch.phase != TouchPhase::Began)
                m_touch.phase = TouchPhase::Moved;
            break;
        case InputEvent::Type::TouchUp:
        case InputEvent::Type::TouchCancel:
            if (!m_hasTouch)
                break;
            if (touchChanged) {
                stop = true;
                break;
            }
            m_touch.phase = e.type == InputEvent::Type::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            touchChanged = true;
            break;
        case InputEvent::Type::KeyDown:
            // A repeated down for a held key sets no new flag. Down and up in one frame set both
            // flags and leave the key not held.
            if (!m_keys[Index(e.key)])
                m_keysDown[Index(e.key)] = true;
            m_keys[Index(e.key)] = true;
            break;
        case InputEvent::Type::KeyUp:
            if (m_keys[Index(e.key)])
                m_keysUp[Index(e.key)] = true;
            m_keys[Index(e.key)] = false;
            break;
        case InputEvent::Type::Click:
            m_clicks.push_back(e.path);
            break;
        }
        if (stop)
            break;
    }
    m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(used));
}

bool InputState::MoveTouchTo(Vector2 position) {
    // With a slop of 10 and a touch-down at (100, 100), a move to (106, 108) is exactly 10 away
    // and reads as (100, 100).
    if (touchSlop > 0 && (position - m_downAt).magnitude() <= touchSlop)
        position = m_downAt;
    if (position == m_touch.position)
        return false;
    // Adds up over the frame's moves, as Latch zeroed it at the start.
    m_touch.deltaPosition += position - m_touch.position;
    m_touch.position = position;
    return true;
}

Touch InputState::GetTouch(int index) const {
    // The default Touch has phase Began, so check touchCount before trusting the phase.
    if (index != 0 || !m_hasTouch)
        return Touch{};
    return m_touch;
}

int Input::touchCount() {
    return World::Current().input().touchCount();
}
Touch Input::GetTouch(int index) {
    return World::Current().input().GetTouch(index);
}
bool Input::GetKey(KeyCode k) {
    return World::Current().input().GetKey(k);
}
bool Input::GetKeyDown(KeyCode k) {
    return World::Current().input().GetKeyDown(k);
}
bool Input::GetKeyUp(KeyCode k) {
    return World::Current().input().GetKeyUp(k);
}

} // namespace hh
