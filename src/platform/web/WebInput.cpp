/*
 * Turns browser touch, mouse and key events into InputEvents. The callbacks get the WebInput
 * through their user pointer and call Finger, Mouse or Key, which add to a pending list that Poll
 * later hands to the InputState in order of arrival. Finger and Mouse act as one pointer: while
 * either is down, a new press from the other, or from a second finger, is ignored. Positions are
 * converted when an event is queued, with the sizes known at that time.
 */
#include "platform/web/WebInput.h"

#include <emscripten/html5.h>
#include <string>

namespace hh {
namespace {

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* self = static_cast<WebInput*>(user);
    InputEvent::Type kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? InputEvent::Type::TouchDown
                            : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? InputEvent::Type::TouchMove
                            : type == EMSCRIPTEN_EVENT_TOUCHEND  ? InputEvent::Type::TouchUp
                                                                 : InputEvent::Type::TouchCancel;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The browser lists the other fingers too; only those that changed belong to this event.
        if (t.isChanged)
            self->Finger(kind, t.identifier, {static_cast<float>(t.targetX), static_cast<float>(t.targetY)});
    }
    return EM_TRUE; // no scrolling, zooming or emulated mouse events
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* self = static_cast<WebInput*>(user);
    const Vector2 p{static_cast<float>(e->targetX), static_cast<float>(e->targetY)};
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0)
        self->Mouse(InputEvent::Type::TouchDown, p);
    else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
        self->Mouse(InputEvent::Type::TouchMove, p);
    else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0)
        self->Mouse(InputEvent::Type::TouchUp, p);
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    std::string name = e->key;
    // Letters are raised to upper case to match the key names, so "a" and "A" both look up "A" and
    // Shift makes no difference.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    else if (name == " ")
        name = "Space";
    else if (name == "Enter")
        name = "Return";
    const KeyCode key = KeyCodeFromName(name);
    // Auto-repeat is dropped, so holding a key gives one KeyDown until it is released.
    if (key == KeyCode::None || e->repeat)
        return EM_FALSE;
    static_cast<WebInput*>(user)->Key(type == EMSCRIPTEN_EVENT_KEYDOWN, key);
    return EM_FALSE; // the page's own keys (reload, zoom on a desktop) keep working
}

} // namespace

WebInput::WebInput(const char* selector) : m_selector(selector) {
    emscripten_set_touchstart_callback(m_selector, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(m_selector, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(m_selector, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(m_selector, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(m_selector, this, EM_TRUE, OnMouse);
    // Moves and releases outside the canvas still belong to the drag that began on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
}

WebInput::~WebInput() {
    // A null callback unregisters the handler. Without this the browser would go on calling with a
    // pointer to a destroyed object.
    emscripten_set_touchstart_callback(m_selector, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(m_selector, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(m_selector, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(m_selector, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(m_selector, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

// Scales CSS pixels to screen pixels and flips y, since the page counts down from the top and the
// screen up from the bottom. With a 400x800 page area and an 800x1600 screen, (100, 200) becomes
// (200, 1600 - 400) = (200, 1200). A page size of zero falls back to a scale of 1, avoiding a
// division by zero.
Vector2 WebInput::PageToScreen(Vector2 point, Vector2 cssSize, Vector2 screenSize) {
    const float sx = cssSize.x > 0 ? screenSize.x / cssSize.x : 1;
    const float sy = cssSize.y > 0 ? screenSize.y / cssSize.y : 1;
    return {point.x * sx, screenSize.y - point.y * sy};
}

void WebInput::Queue(InputEvent::Type type, Vector2 point) {
    InputEvent e;
    e.type = type;
    e.position = PageToScreen(point, m_css, m_screen);
    m_pending.push_back(e);
}

void WebInput::Finger(InputEvent::Type type, long id, Vector2 point) {
    if (type == InputEvent::Type::TouchDown) {
        if (m_fingerDown || m_mouseDown)
            return;
        m_fingerDown = true;
        // Remembers which finger owns the press, so that moves and releases of other fingers can
        // be told apart.
        m_finger = id;
        Queue(type, point);
        return;
    }
    if (!m_fingerDown || id != m_finger)
        return;
    // Up and cancel both end the press, and the event is still queued below so that the game sees
    // the end.
    if (type != InputEvent::Type::TouchMove)
        m_fingerDown = false;
    Queue(type, point);
}

void WebInput::Mouse(InputEvent::Type type, Vector2 point) {
    if (type == InputEvent::Type::TouchDown) {
        if (m_fingerDown || m_mouseDown)
            return;
        m_mouseDown = true;
        Queue(type, point);
        return;
    }
    // Moves and releases are heard from the whole window, so those without a press that began on
    // the canvas are dropped here.
    if (!m_mouseDown)
        return;
    if (type == InputEvent::Type::TouchUp)
        m_mouseDown = false;
    Queue(type, point);
}

void WebInput::Key(bool down, KeyCode key) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = key;
    m_pending.push_back(e);
}

void WebInput::Poll(double, InputState& input) {
    // The events are moved out, so the list must be cleared afterwards or the next Poll would
    // queue them again.
    for (InputEvent& e : m_pending)
        input.Queue(std::move(e));
    m_pending.clear();
}

} // namespace hh
