/*
 * Checks that the text written while a world runs can be parsed and played back so that the game
 * sees identical input in each frame. Device queues scripted events, InputLog turns what the game
 * sees into one string per frame, and the recorder is told of the frame's end after the world has
 * stepped. Replay then feeds the recorded text to a fresh world through TouchScript, and the two
 * lists of strings are compared. Further tests look at the text itself: its header, log and result
 * lines, warnings, screen changes and size limit, and the errors for malformed recordings.
 */
#include "platform/input/InputRecorder.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/TouchScript.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace hh {
namespace {

// Everything the game can see of the input, frame by frame, bit for bit.
struct InputLog : Behaviour {
    std::vector<std::string> frames;
    void Update() override {
        std::ostringstream s;
        // Nine significant digits tell any two different floats apart, so equal strings mean equal
        // positions, not merely close ones.
        s.precision(9);
        // With the frame number in the string, input that arrives a frame early or late fails the
        // comparison.
        s << Time::frameCount() << ":";
        if (Input::touchCount() > 0) {
            Touch t = Input::GetTouch(0);
            s << " touch " << static_cast<int>(t.phase) << " " << t.position.x << "," << t.position.y << " d "
              << t.deltaPosition.x << "," << t.deltaPosition.y;
        }
        // These are the two keys that ADrag presses. One frame can show down and up together, so
        // the three states are written separately.
        for (KeyCode k : {KeyCode::D, KeyCode::Space})
            s << (Input::GetKeyDown(k) ? " down" : "") << (Input::GetKey(k) ? " held" : "")
              << (Input::GetKeyUp(k) ? " up" : "");
        frames.push_back(s.str());
    }
};

// Feeds events as a device does: straight into the frame's queue, in screen pixels.
struct Device : InputSource {
    std::vector<std::pair<int, InputEvent>> events; // frame number, event
    int frame = 0;
    void Poll(double, InputState& input) override {
        // Counted before the comparison, so the first poll is frame 1 and an event given for frame
        // 0 would not be sent. Events of one frame are queued in list order.
        ++frame;
        for (auto& [at, e] : events)
            if (at == frame)
                input.Queue(e);
    }
};

// From here on the plain name Touch means this function, which hides the type that InputLog uses
// above. The position defaults to 0,0 for events such as a cancel, where the tests give none.
InputEvent Touch(InputEvent::Type type, float x = 0, float y = 0) {
    InputEvent e;
    e.type = type;
    e.position = {x, y};
    return e;
}
InputEvent Key(InputEvent::Type type, KeyCode k) {
    InputEvent e;
    e.type = type;
    e.key = k;
    return e;
}

// The fixed values come back in the recording's first line, which a test below compares word for
// word.
RecordingHeader Header(Vector2 screen) {
    RecordingHeader h;
    h.level = 3;
    h.seed = 7;
    h.screen = screen;
    h.version = "test";
    h.assets = "0123456789abcdef";
    return h;
}

// The two halves of a comparison: what the game saw while it was recorded, and the recording that
// must reproduce it.
struct Played {
    std::vector<std::string> seen;
    std::string text;
};

// Plays `device` for `frames` frames on a screen of `screen` pixels (changing to `later` from
// frame 20 when given), recording it.
Played RecordPlay(Device device, Vector2 screen, int frames, std::optional<Vector2> later = {}) {
    // The device is a by-value copy, so its frame counter starts afresh in each call. As a
    // parameter it also outlives this world, which is given its address.
    test::TestWorld tw;
    tw->AddInputSource(&device);
    InputLog* log = tw->CreateGameObject("Log")->AddComponent<InputLog>();
    InputRecorder recorder(tw.world(), Header(screen));
    for (int i = 1; i <= frames; ++i) {
        tw.Step();
        // Called after the step, since it closes the frame that has just run. Counting i from 1
        // keeps it equal to the device's frame number.
        recorder.EndFrame(later && i >= 20 ? *later : screen);
    }
    recorder.Finish();
    return {log->frames, recorder.text()};
}

std::vector<std::string> Replay(const std::string& text, int frames,
                                std::vector<Vector2>* screens = nullptr) {
    test::TestWorld tw;
    Result<TouchScript> script = TouchScript::Parse(text);
    EXPECT_TRUE(script) << script.error();
    // EXPECT_TRUE does not end the function, and ASSERT_TRUE cannot be used where a value is
    // returned, so a failed parse has to leave here before script is dereferenced.
    if (!script)
        return {};
    // Positions in the text are pixels of this screen, whatever screen was recorded: 271,433 on
    // 540x960 is written as 542 866.
    script->SetReferenceScreen({1080, 1920});
    if (screens)
        script->OnScreenChange([screens](Vector2 s) { screens->push_back(s); });
    tw->AddInputSource(&*script);
    InputLog* log = tw->CreateGameObject("Log")->AddComponent<InputLog>();
    tw.Step(frames);
    return log->frames;
}

Device ADrag() {
    Device d;
    // Events run from frame 2 to frame 11, and callers play 14 frames so that the queued touch and
    // the last key release are seen. D goes down and up within frame 6, while Space is held from
    // frame 7 to frame 11 and outlasts the cancelled touch.
    d.events = {{2, Touch(InputEvent::Type::TouchDown, 271, 433)},
                {2, Touch(InputEvent::Type::TouchMove, 280.5f, 433)}, // moved within its first frame
                {3, Touch(InputEvent::Type::TouchMove, 301, 470.25f)},
                {3, Touch(InputEvent::Type::TouchMove, 333, 401)},
                {5, Touch(InputEvent::Type::TouchUp, 333, 401)},
                {5, Touch(InputEvent::Type::TouchDown, 12, 17)}, // waits a frame in the queue
                {6, Key(InputEvent::Type::KeyDown, KeyCode::D)},
                {6, Key(InputEvent::Type::KeyUp, KeyCode::D)},
                {7, Key(InputEvent::Type::KeyDown, KeyCode::Space)},
                {9, Touch(InputEvent::Type::TouchCancel)},
                {11, Key(InputEvent::Type::KeyUp, KeyCode::Space)}};
    return d;
}

TEST(InputRecorder, ReplayGivesTheGameTheVeryInputItRecordedOnAnyScreen) {
    // Screens whose scale to the reference screen is not a power of two round every position.
    const Vector2 screens[] = {{540, 960}, {1080, 1920}, {601, 1003}, {333, 777}, {2160, 3840}};
    for (Vector2 screen : screens) {
        Played played = RecordPlay(ADrag(), screen, 14);
        std::vector<Vector2> changes;
        EXPECT_EQ(Replay(played.text, 14, &changes), played.seen) << screen.x << "x" << screen.y << "\n"
                                                                  << played.text;
        // The screen kept its size while recording, so the size in the header must not be reported
        // as a change.
        EXPECT_TRUE(changes.empty());
    }
}

TEST(InputRecorder, WritesTapsHeldKeysLogLinesAndTheEnd) {
    Played played = RecordPlay(ADrag(), {540, 960}, 14);
    const std::string& t = played.text;
    // Searching backwards from position 0 can match only there, so this tests that the text starts
    // with the header.
    EXPECT_EQ(
        t.rfind("# heisthold recording: level=3 seed=7 screen=540x960 version=test assets=0123456789abcdef\n",
                0),
        0u)
        << t;
    // Frame 2 begins at 1/60 = 0.01667 s, cut to 0.016. The 540x960 screen is half the reference
    // size, so 271 becomes 542, 433 becomes 866 and 280.5 becomes 561.
    EXPECT_NE(t.find("0.016 down 542 866\n0.016 move 561 866\n"), std::string::npos) << t;
    EXPECT_NE(t.find(" key D\n"), std::string::npos) << "a press and release in one frame is a tap\n" << t;
    EXPECT_NE(t.find(" keydown Space\n"), std::string::npos) << t;
    EXPECT_NE(t.find(" keyup Space\n"), std::string::npos) << t;
    EXPECT_NE(t.find(" cancel\n"), std::string::npos) << t;
    EXPECT_NE(t.find("\n# end: frames=14 hash="), std::string::npos) << t;

    Result<TouchScript> parsed = TouchScript::Parse(t);
    ASSERT_TRUE(parsed) << parsed.error();
    ASSERT_TRUE(parsed->recording());
    EXPECT_EQ(parsed->recording()->level, 3);
    EXPECT_EQ(parsed->recording()->seed, 7u);
    EXPECT_EQ(parsed->recording()->screen.x, 540);
    ASSERT_TRUE(parsed->recordingEnd());
    EXPECT_EQ(parsed->recordingEnd()->frames, 14);
}

TEST(InputRecorder, LogLinesAndTheResultGoInTheirFrameAndStillReachTheLog) {
    test::TestWorld tw;
    InputRecorder recorder(tw.world(), Header({1080, 1920}));
    tw.Step(3);
    recorder.EndFrame({1080, 1920});
    // Logged between frames 3 and 4, so it carries the time 3/60 = 0.050 s. The result falls in
    // frame 4, and 4/60 = 0.067 s is printed as 0.07. The end line counts 3 + 1 + 1 = 5 frames,
    // although EndFrame is called just three times.
    Log::Write("Nice!");
    tw.world().ReportOutcome(RunOutcome::Win);
    tw.Step();
    recorder.EndFrame({1080, 1920});
    tw.world().ReportOutcome(RunOutcome::Lose); // only the first result counts
    tw.Step();
    recorder.EndFrame({1080, 1920});
    recorder.Finish();
    Log::Write("after the end");
    EXPECT_TRUE(tw.log().Contains("Nice!")) << "the recorder passes every line on";
    EXPECT_TRUE(tw.log().Contains("after the end"));
    const std::string& t = recorder.text();
    EXPECT_NE(t.find("\n# log 0.050: Nice!\n# result: win after 0.07 s\n# end: frames=5 hash="),
              std::string::npos)
        << t;
    EXPECT_EQ(t.find("lose"), std::string::npos) << t;
    EXPECT_EQ(t.find("after the end"), std::string::npos) << t;
}

TEST(InputRecorder, SaysOnceWhenAFrameRanForAnotherLength) {
    test::TestWorld tw;
    InputRecorder recorder(tw.world(), Header({1080, 1920}));
    // Frames 3 and 4 both differ from the usual 1/60 s, but the text must name frame 3 alone.
    for (float dt : {1.0f / 60, 1.0f / 60, 0.0f, 1.0f / 30, 1.0f / 60}) {
        tw.Step(1, dt);
        recorder.EndFrame({1080, 1920});
    }
    const std::string& t = recorder.text();
    EXPECT_NE(t.find("\n# warning: frame 3 lasted 0.000000 s, not 0.016667 s like the others"),
              std::string::npos)
        << t;
    EXPECT_EQ(t.find("frame 4 lasted"), std::string::npos) << t;
}

TEST(InputRecorder, AScreenChangeComesBeforeTheTouchesOfItsFrame) {
    Device d;
    d.events = {{19, Touch(InputEvent::Type::TouchDown, 100, 100)},
                {20, Touch(InputEvent::Type::TouchMove, 300, 600)},
                {22, Touch(InputEvent::Type::TouchMove, 301, 601)}};
    Played played = RecordPlay(d, {540, 960}, 24, Vector2{600, 1000});
    // Frame 20 begins at 19/60 = 0.3167 s, cut to 0.316. The new size has to stand before the
    // move, because that touch was already made on the new screen.
    EXPECT_NE(played.text.find(" screen 600 1000\n0.316 move "), std::string::npos) << played.text;
    std::vector<Vector2> changes;
    EXPECT_EQ(Replay(played.text, 24, &changes), played.seen) << played.text;
    // Frames 20 to 24 all have the new size, yet it is reported once.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].x, 600);
}

// Near its limit a recording ends itself with a line that says so, at a frame it replays exactly;
// a frame too big to fit ends it just before that frame.
TEST(InputRecorder, StopsBeforeGrowingPastWhatAReplayReads) {
    Device d;
    // The position differs in each frame, so the device keeps supplying something new to record
    // until the limit is reached.
    for (int frame = 2; frame <= 200; ++frame)
        d.events.push_back({frame, Touch(InputEvent::Type::TouchMove, 100.0f + frame, 433)});
    test::TestWorld tw;
    tw->AddInputSource(&d);
    InputLog* log = tw->CreateGameObject("Log")->AddComponent<InputLog>();
    LogCapture captured;
    InputRecorder recorder(tw.world(), Header({1080, 1920}));
    recorder.SetLimit(2500);
    for (int i = 1; i <= 200; ++i) {
        tw.Step();
        recorder.EndFrame({1080, 1920});
        if (i == 150)
            Log::Write(std::string(5000, 'x')); // a frame that can never fit
    }
    recorder.Finish();
    ASSERT_TRUE(recorder.stopped());
    const std::string& text = recorder.text();
    // The limit covers the closing lines too, so room for them has to be kept back.
    EXPECT_LE(text.size(), 2500u);
    EXPECT_NE(text.find("\n# stopped: a replay reads at most 2500 bytes; the game went on unrecorded\n# end: "
                        "frames="),
              std::string::npos)
        << text;
    Result<TouchScript> script = TouchScript::Parse(text);
    ASSERT_TRUE(script) << script.error();
    ASSERT_TRUE(script->recordingEnd());
    const int frames = static_cast<int>(script->recordingEnd()->frames);
    EXPECT_GT(frames, 50);
    // A stop before frame 150 comes from gradual growth, not from the 5000-character line logged
    // after that frame.
    EXPECT_LT(frames, 150);
    EXPECT_NE(text.find("hash="), std::string::npos) << "stopped at a frame it still vouches for";
    // The game went on for all 200 frames, so its log is cut to the recorded ones before
    // comparing. The frame count read from the text must not exceed the number of logged frames.
    std::vector<std::string> seen(log->frames.begin(), log->frames.begin() + frames);
    EXPECT_EQ(Replay(text, frames), seen);
    EXPECT_TRUE(captured.Contains("Recording stopped after frame " + std::to_string(frames) +
                                  ": a replay reads at most 2500 bytes"));

    test::TestWorld big;
    InputRecorder cut(big.world(), Header({1080, 1920}));
    cut.SetLimit(4000);
    big.Step();
    cut.EndFrame({1080, 1920});
    // This line alone is longer than the limit of 4000, so frame 2 cannot be recorded.
    Log::Write(std::string(5000, 'x'));
    big.Step();
    cut.EndFrame({1080, 1920});
    EXPECT_TRUE(cut.stopped());
    // Frame 2 is dropped whole and the count stays at 1. The line break right after the count
    // shows that this ending has no hash, unlike the gradual stop above.
    EXPECT_NE(cut.text().find("\n# end: frames=1\n"), std::string::npos) << cut.text();
}

TEST(TouchScript, ReadsARecordingsHeaderAndRefusesABadOne) {
    const std::pair<const char*, const char*> bad[] = {
        {"0 up\n# heisthold recording: level=1 seed=1",
         "line 2: a recording's header belongs on the first line"},
        {"# heisthold recording: level=0 seed=1",
         "line 1: the recording's level \"0\" is not a level number"},
        {"# heisthold recording: level=2", "line 1: the recording's first line names no level or no seed"},
        {"# heisthold recording: level=2 seed=-4", "line 1: the recording's seed \"-4\" is not a seed"},
        {"# heisthold recording: level=2 seed=1 screen=big", "line 1: the recording's screen \"big\""},
        {"# end: frames=99999999999 hash=12", "line 1: expected frames=N (up to a day of frames)"},
        {"1 screen 0 100", "line 1: expected a screen size in pixels"},
        {"1 keydown", "line 1: expected a key name such as D"},
    };
    for (auto& [text, error] : bad) {
        auto r = TouchScript::Parse(text);
        ASSERT_FALSE(r) << text;
        EXPECT_EQ(r.error().rfind(error, 0), 0u) << r.error();
    }
    // A first line that is an ordinary comment is still valid: the script parses and simply has no
    // recording data.
    auto plain = TouchScript::Parse("# a comment that is no header\n0.5 down 1 2\n");
    ASSERT_TRUE(plain) << plain.error();
    EXPECT_FALSE(plain->recording());
}

} // namespace
} // namespace hh
