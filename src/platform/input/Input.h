#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hh {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger as the game sees it this frame. Positions in screen pixels, origin bottom-left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Space,
    Escape,
    Return,
    Count
};
KeyCode KeyCodeFromName(const std::string& name); // "D", "Space", "Escape"; None when unknown
const char* KeyCodeName(KeyCode key);

// A raw event from a device, a script or the bot, applied at the next frame's latch.
struct InputEvent {
    enum class Type { TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp, Click };
    Type type = Type::TouchDown;
    Vector2 position; // touch events, in screen pixels
    KeyCode key = KeyCode::None;
    std::string path; // Click: object path of the button to press and release
};

// Anything that produces input events: the window, a touch script, the bot.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Queues every event due at game time `time` (seconds since the start).
    virtual void Poll(double time, class InputState& input) = 0;
};

// Sees every event as it reaches the game (a recorder). Sources queue inside the frame's poll,
// so the world's clock tells which frame an event belongs to.
class InputTap {
public:
    virtual ~InputTap() = default;
    virtual void OnQueued(const InputEvent& e) = 0;
};

// The input of one frame, latched once at the start of the frame so that every call in the
// frame, fixed steps included, sees the same touches and keys. One finger (touch 0) is tracked.
class InputState {
public:
    void Queue(InputEvent e) {
        if (m_tap)
            m_tap->OnQueued(e);
        m_queue.push_back(std::move(e));
    }
    // One tap at a time; null removes it.
    void SetTap(InputTap* tap) { m_tap = tap; }
    InputTap* tap() const { return m_tap; }
    // Screen pixels. A finger within this distance of where it came down is reported exactly
    // there, so a finger resting on its touch-down point reads as still despite a tremor of a
    // few pixels. 0 reports every position as it is.
    float touchSlop = 0;
    // Applies queued events for a new frame. At most one begin or end of the touch is applied per
    // frame, so that every phase is seen by the game; later events wait for the next frame.
    void Latch();

    int touchCount() const { return m_hasTouch ? 1 : 0; }
    Touch GetTouch(int index) const;
    bool GetKey(KeyCode k) const { return m_keys[Index(k)]; }
    bool GetKeyDown(KeyCode k) const { return m_keysDown[Index(k)]; }
    bool GetKeyUp(KeyCode k) const { return m_keysUp[Index(k)]; }
    // Buttons clicked by path this frame (scripted clicks); the UI layer consumes them.
    std::vector<std::string>& pendingClicks() { return m_clicks; }
    bool hasQueued() const { return !m_queue.empty(); }

private:
    static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
    std::vector<InputEvent> m_queue;
    InputTap* m_tap = nullptr;
    std::vector<std::string> m_clicks;
    // Moves touch 0 as reported (see touchSlop); false when the reported position stays.
    bool MoveTouchTo(Vector2 position);
    bool m_hasTouch = false;
    Touch m_touch;
    Vector2 m_downAt; // where touch 0 came down
    bool m_keys[static_cast<size_t>(KeyCode::Count)] = {};
    bool m_keysDown[static_cast<size_t>(KeyCode::Count)] = {};
    bool m_keysUp[static_cast<size_t>(KeyCode::Count)] = {};
};

// The game's input calls, reading the current world's latched state.
struct Input {
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
};

} // namespace hh
