/*
 * Feeds the browser's visibility, blur and focus events into the object's two flags; the raw
 * object pointer is the callbacks' user data, so the object must stay at one address until its
 * destructor unhooks them.
 */
#include "platform/web/WebPageState.h"

#include <emscripten/html5.h>

namespace hh {
namespace {

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebPageState*>(user)->SetHidden(e->hidden);
    return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* user) {
    static_cast<WebPageState*>(user)->SetBlurred(type == EMSCRIPTEN_EVENT_BLUR);
    return EM_FALSE;
}

} // namespace

WebPageState::WebPageState() {
    // Visibility events report changes, so a page opened in a background tab needs this first
    // query.
    EmscriptenVisibilityChangeEvent now;
    if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS)
        m_hidden = now.hidden;
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocus);
}

WebPageState::~WebPageState() {
    // A null callback removes the listener.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
}

} // namespace hh
