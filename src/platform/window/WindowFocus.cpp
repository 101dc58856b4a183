/*
 * Folds window events into two independent flags and, after an event that concerns either, pauses
 * the world's clock unless both are true.
 */
#include "platform/window/WindowFocus.h"

#include "platform/core/World.h"

#include <SDL.h>

namespace hh {

void WindowFocus::Handle(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT)
        return;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        m_focused = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        m_focused = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        m_shown = false;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
        m_shown = true;
        break;
    default:
        // Other window events, such as moves and resizes, leave the clock as it is.
        return;
    }
    m_world.SetClockPaused(!inFront());
}

} // namespace hh
