// The window's focus and minimise events stop and restart the world's clock.
#include "platform/window/WindowFocus.h"

#include "platform/core/World.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace hh {
namespace {

SDL_Event WindowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

TEST(WindowFocus, TheClockRunsOnlyWhileTheWindowIsFocusedAndShown) {
    struct Step {
        Uint8 event;
        bool paused;
    };
    World world;
    WindowFocus focus(world);
    // Minimising reports the focus loss and the minimise; the restore may come before or
    // after the focus comes back.
    for (Step s : {Step{SDL_WINDOWEVENT_FOCUS_LOST, true}, Step{SDL_WINDOWEVENT_FOCUS_GAINED, false},
                   Step{SDL_WINDOWEVENT_MINIMIZED, true}, Step{SDL_WINDOWEVENT_FOCUS_LOST, true},
                   Step{SDL_WINDOWEVENT_FOCUS_GAINED, true}, Step{SDL_WINDOWEVENT_RESTORED, false},
                   Step{SDL_WINDOWEVENT_HIDDEN, true}, Step{SDL_WINDOWEVENT_MOVED, true},
                   Step{SDL_WINDOWEVENT_SHOWN, false}}) {
        focus.Handle(WindowEvent(s.event));
        EXPECT_EQ(world.IsClockPaused(), s.paused) << "after window event " << int(s.event);
    }
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    focus.Handle(key);
    EXPECT_FALSE(world.IsClockPaused()) << "other events change nothing";
}

} // namespace
} // namespace hh
