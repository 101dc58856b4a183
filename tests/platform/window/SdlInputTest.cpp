// Mouse, touch and keys from SDL events to the game's touch 0, in the game's screen pixels.
#include "platform/window/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace hh {
namespace {

TEST(WindowToScreen, FlipsYAndScalesToTheScreen) {
    struct Case {
        Vector2 window, windowSize, screen, expected;
    } cases[] = {
        {{0, 0}, {540, 960}, {540, 960}, {0, 960}},         // top-left corner
        {{540, 960}, {540, 960}, {540, 960}, {540, 0}},     // bottom-right corner
        {{270, 480}, {540, 960}, {1080, 1920}, {540, 960}}, // a HiDPI drawable twice the points
        {{100, 900}, {540, 960}, {1080, 1920}, {200, 120}},
    };
    for (const Case& c : cases) {
        Vector2 s = WindowToScreen(c.window, c.windowSize, c.screen);
        EXPECT_FLOAT_EQ(s.x, c.expected.x) << c.window.x << "," << c.window.y;
        EXPECT_FLOAT_EQ(s.y, c.expected.y) << c.window.x << "," << c.window.y;
    }
}

class SdlInputFeed : public ::testing::Test {
protected:
    void SetUp() override { in.SetSizes({540, 960}, {540, 960}); }

    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        return e;
    }
    static SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.fingerId = id;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode k, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        return e;
    }
    // Feeds the events and latches one frame.
    void Frame(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events)
            in.Handle(e);
        in.Poll(0, state);
        state.Latch();
    }

    SdlInput in;
    InputState state;
};

TEST_F(SdlInputFeed, LeftMouseIsTouchZeroThroughEveryPhase) {
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 270, 480)});
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
    Frame({});
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Stationary);
    // Dragging right and up on the window: screen x grows and screen y grows.
    Frame({Mouse(SDL_MOUSEMOTION, 370, 380)});
    Touch t = state.GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(t.position.x, 370);
    EXPECT_FLOAT_EQ(t.position.y, 580);
    EXPECT_GT(t.deltaPosition.x, 0);
    EXPECT_GT(t.deltaPosition.y, 0);
    Frame({Mouse(SDL_MOUSEBUTTONUP, 370, 380)});
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    Frame({});
    EXPECT_EQ(state.touchCount(), 0);
    // Moving without a button held is no touch.
    Frame({Mouse(SDL_MOUSEMOTION, 10, 10)});
    EXPECT_EQ(state.touchCount(), 0);
}

TEST_F(SdlInputFeed, FingersDriveTouchZeroAndTheirMouseEchoesAreIgnored) {
    // SDL reports a touch both as a finger and as a mouse click from SDL_TOUCH_MOUSEID.
    Frame({Finger(SDL_FINGERDOWN, 0.5f, 0.25f, 7), Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID)});
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_FLOAT_EQ(state.GetTouch(0).position.x, 270);
    EXPECT_FLOAT_EQ(state.GetTouch(0).position.y, 720);
    // A second finger is not touch 0; the first one moving is.
    Frame({Finger(SDL_FINGERDOWN, 0.9f, 0.9f, 8), Finger(SDL_FINGERMOTION, 0.6f, 0.25f, 7)});
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(state.GetTouch(0).position.x, 324);
    Frame({Finger(SDL_FINGERUP, 0.9f, 0.9f, 8)});
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Stationary);
    Frame({Finger(SDL_FINGERUP, 0.6f, 0.25f, 7), Mouse(SDL_MOUSEBUTTONUP, 324, 240, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlInputFeed, KeysGoThroughOnceAndLosingFocusEndsTheTouch) {
    Frame({Key(SDL_KEYDOWN, SDLK_d)});
    EXPECT_TRUE(state.GetKeyDown(KeyCode::D));
    Frame({Key(SDL_KEYDOWN, SDLK_d, 1)}); // auto-repeat
    EXPECT_FALSE(state.GetKeyDown(KeyCode::D));
    EXPECT_TRUE(state.GetKey(KeyCode::D));
    Frame({Key(SDL_KEYUP, SDLK_d)});
    EXPECT_FALSE(state.GetKey(KeyCode::D));

    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 100, 100)});
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Frame({focus});
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Canceled);
}

} // namespace
} // namespace hh
