#include "platform/input/TouchScript.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

// Records what the game sees of touch 0 and the D key each frame, and the frames in which the
// touch moved by some pixels.
struct Watcher : Behaviour {
    std::vector<std::string> seen;
    std::vector<std::string> moves;
    void Update() override {
        std::string s;
        if (Input::touchCount() > 0) {
            Touch t = Input::GetTouch(0);
            if (t.deltaPosition.x != 0)
                moves.push_back(std::to_string(Time::frameCount()) + ":" +
                                std::to_string(static_cast<int>(t.deltaPosition.x)));
            const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
            s = std::string(names[static_cast<int>(t.phase)]) + "@" +
                std::to_string(static_cast<int>(t.position.x));
        }
        if (Input::GetKeyDown(KeyCode::D))
            s += "+D";
        if (!s.empty())
            seen.push_back(std::to_string(Time::frameCount()) + ":" + s);
    }
};

TEST(TouchScript, ParsesEveryVerbAndRejectsBadLinesWithTheirNumber) {
    auto ok =
        TouchScript::Parse("# comment\n0.5 click UIManager/UIStart/ButtonStart\n1 down 540 600 # finger\n"
                           "1.05 move 640 600\n4 up\n5 key D\n\n");
    ASSERT_TRUE(ok) << ok.error();
    EXPECT_EQ(ok->lines().size(), 6u); // key is a down and an up
    const std::pair<const char*, const char*> bad[] = {
        {"x down 1 2", "line 1: expected a time in seconds"},
        {"1 jump", "line 1: unknown event \"jump\""},
        {"1 down 5", "line 1: expected two pixel coordinates"},
        {"\n1 key Q7", "line 2: expected a key name such as D"},
        {"1 up now", "line 1: unexpected \"now\""},
        {"-1 up", "line 1: expected a time in seconds"},
        // Times are plain decimals, in order: a script's mistake is never sorted out for it.
        {"0x4 up", "line 1: expected a time in seconds"},
        {"1e1 up", "line 1: expected a time in seconds"},
        {"+11 up", "line 1: expected a time in seconds"},
        {"1. up", "line 1: expected a time in seconds"},
        {"inf up", "line 1: expected a time in seconds"},
        {"1 up\n2 down 1 1\n# 0.5\n1.5 up", "line 4: the time goes back (the line before is at 2 s)"},
        {"1 down 1e38 5", "line 1: expected two pixel coordinates within 100000"},
        {"1 move 5 -100000.5", "line 1: expected two pixel coordinates within 100000"},
    };
    for (auto& [text, error] : bad) {
        auto r = TouchScript::Parse(text);
        ASSERT_FALSE(r) << text;
        EXPECT_EQ(r.error().rfind(error, 0), 0u) << r.error();
    }
    auto edges = TouchScript::Parse("0 down -100000 100000\n0 move 0.5 1e-05\n0.050 up\n0.05 cancel\n");
    ASSERT_TRUE(edges) << edges.error();
    EXPECT_EQ(edges->lines().size(), 4u);
}

// A bad line is shown in the error cut short and printable, however long or binary it is.
TEST(TouchScript, EchoesABadLineShortAndPrintable) {
    const std::string line = "1 jump \x01\xff" + std::string(1 << 20, 'z');
    auto r = TouchScript::Parse(line);
    ASSERT_FALSE(r);
    const std::string shown = ": \"1 jump ??" + std::string(71, 'z') + "...\"";
    ASSERT_GT(r.error().size(), shown.size());
    EXPECT_EQ(r.error().substr(r.error().size() - shown.size()), shown) << r.error();
    EXPECT_LT(r.error().size(), 200u);
}

TEST(TouchScript, EveryPhaseIsSeenOnceInFrameOrder) {
    test::TestWorld tw;
    auto script =
        TouchScript::Parse("0 down 100 0\n0 move 150 0\n0 up\n0.05 down 200 0\n0.1 move 300 0\n0.1 key D");
    ASSERT_TRUE(script);
    tw->AddInputSource(&*script);
    Watcher* w = tw->CreateGameObject("W")->AddComponent<Watcher>();
    tw.Step(10);
    EXPECT_EQ(w->seen,
              (std::vector<std::string>{"1:Began@150", "2:Ended@150", "4:Began@200", "5:Stationary@200",
                                        "6:Stationary@200", "7:Moved@300+D", "8:Stationary@300",
                                        "9:Stationary@300", "10:Stationary@300"}))
        << "a down, move and up in one frame are seen as Began there and Ended on the next";
    EXPECT_EQ(w->moves, (std::vector<std::string>{"1:50", "7:100"})) << "a still finger has not moved";
}

// Within the slop of its touch-down point a finger is reported at that point, on the way out
// and on the way back; outside it, as it is. A slop of 0 reports every pixel.
TEST(TouchScript, FingerNearItsTouchDownPointIsReportedThere) {
    // With a slop of 12, x = 108 is 8 pixels from the touch-down at 100 and is reported as 100, so
    // the finger seems to rest. 130 is outside; 105 is inside again and snaps back to 100, a move
    // from 130. 113 is only 8 from the previous point but 13 from the touch-down, so it is
    // reported as it is.
    struct Case {
        float slop;
        std::vector<std::string> seen;
    } cases[] = {
        {12, {"1:Began@100", "2:Stationary@100", "3:Moved@130", "4:Moved@100", "5:Moved@113"}},
        {0, {"1:Began@100", "2:Moved@108", "3:Moved@130", "4:Moved@105", "5:Moved@113"}},
    };
    for (const Case& k : cases) {
        test::TestWorld tw;
        tw->input().touchSlop = k.slop;
        // The times lie just under the frame starts at 1/60, 2/60, 3/60 and 4/60 s, giving one
        // move per frame.
        auto script = TouchScript::Parse("0 down 100 0\n0.015 move 108 0\n0.03 move 130 0\n0.045 move 105 0\n"
                                         "0.06 move 113 0");
        ASSERT_TRUE(script);
        tw->AddInputSource(&*script);
        Watcher* w = tw->CreateGameObject("W")->AddComponent<Watcher>();
        tw.Step(5);
        EXPECT_EQ(w->seen, k.seen) << "slop " << k.slop;
    }
}

} // namespace
} // namespace hh
