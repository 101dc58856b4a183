// What a player hears through the shipped play scene: each action's sound, the stings, and no
// alarm that outlives its chase or its scene.
#include "flow/GameManager.h"
#include "flow/ShippedGame.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/TouchScript.h"
#include "profile/LevelOverride.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace {

using Kind = hh::AudioSystem::Kind;
const std::string kScripts = std::string(HH_ASSETS_DIR) + "/../tests/scripts";

class GameSounds : public ::testing::Test, protected hh::test::ShippedGame {
protected:
    // A failure here makes GoogleTest skip the test body but still run TearDown.
    void SetUp() override { ASSERT_TRUE(OpenShippedGame()); }
    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : log.Lines())
                std::printf("log: %s\n", line.c_str());
        // Read from the world, so it is printed before CloseShippedGame. The number is the raw
        // value of the event kind.
        if (HasFailure())
            for (const hh::AudioSystem::Event& e : audio().events())
                std::printf("sound: %.2f %s %d %s\n", e.time, e.source.c_str(), static_cast<int>(e.kind),
                            e.clip.c_str());
        CloseShippedGame();
    }

    // Parses a touch script, registers it and then loads the start scene, so the input is in place
    // from the first frame of the run.
    void Play(const std::string& scriptFile) {
        std::ifstream in(kScripts + "/" + scriptFile);
        std::stringstream text;
        text << in.rdbuf();
        hh::Result<hh::TouchScript> parsed = hh::TouchScript::Parse(text.str());
        ASSERT_TRUE(parsed) << parsed.error();
        // Kept in the fixture because the world gets a bare pointer and reads the script during
        // later ticks.
        input = std::make_unique<hh::TouchScript>(std::move(parsed).value());
        world->AddInputSource(input.get());
        ASSERT_TRUE(world->LoadSceneNow(settings.startScene));
    }
    // The limit is a point in world time, not a duration as in RunFor. Reaching it is no failure
    // here, so a test that needs an outcome asserts it afterwards.
    void RunUntilOutcome(double seconds) {
        while (world->outcome() == hh::RunOutcome::None && world->time().time < seconds)
            world->Tick(1.0f / 60.0f);
    }
    void RunFor(double seconds) {
        double end = world->time().time + seconds;
        // The slack absorbs rounding in the summed 1/60 s steps: after 30 of them for 0.5 s, time
        // may fall a hair short of the end, and one more frame would run.
        while (world->time().time + 1e-6 < end)
            world->Tick(1.0f / 60.0f);
    }
    hh::AudioSystem& audio() { return *world->GetModule<hh::AudioSystem>(); }
    // The events of one kind and clip, in order.
    std::vector<double> Times(Kind kind, const std::string& clip) {
        std::vector<double> out;
        for (const hh::AudioSystem::Event& e : audio().events())
            if (e.kind == kind && e.clip == clip)
                out.push_back(e.time);
        return out;
    }

    hh::LogCapture log;
    std::unique_ptr<hh::TouchScript> input;
};

TEST_F(GameSounds, AWinningRun_TapsPickUpsPutDownsSlotsAndTheWinSting) {
    Play("level01-win.txt");
    RunUntilOutcome(60);
    ASSERT_EQ(world->outcome(), hh::RunOutcome::Win);
    const double won = world->time().time;
    // The run stops on the frame the outcome is set; the extra half second would bring out a
    // second sting or a late stop.
    RunFor(0.5);

    EXPECT_FALSE(Times(Kind::Play, "background").empty()) << "the music starts with the level";
    EXPECT_EQ(Times(Kind::OneShot, "tap").size(), 1u) << "the start button";
    EXPECT_EQ(Times(Kind::OneShot, "pickup").size(), 3u);
    EXPECT_EQ(Times(Kind::OneShot, "set2").size(), 3u);
    std::vector<double> slots = Times(Kind::OneShot, "slot");
    ASSERT_EQ(slots.size(), 3u);
    std::vector<double> stings = Times(Kind::OneShot, "win");
    ASSERT_EQ(stings.size(), 1u);
    EXPECT_NEAR(stings[0], won, 0.05);
    EXPECT_LE(slots.back(), stings[0]) << "the last slot's chime comes with the win";
    EXPECT_TRUE(Times(Kind::Stop, "").empty()) << "the sting cuts no one-shot short";
}

TEST_F(GameSounds, ACaughtThief_HearsTheAlarmThenTheSting_AndNoAlarmFollowsIntoTheRetriedLevel) {
    Play("level01-caught.txt");
    RunUntilOutcome(40);
    ASSERT_EQ(world->outcome(), hh::RunOutcome::Lose);
    const double caught = world->time().time;
    std::vector<double> alarms = Times(Kind::Play, "warning");
    ASSERT_FALSE(alarms.empty()) << "the chase sounds the alarm";

    // The player presses Try again a second after the catch.
    hh::Result<hh::TouchScript> retry =
        hh::TouchScript::Parse(std::to_string(caught + 1.0) + " click UIManager/UIGameOver/TryAgain\n");
    // Script times are world seconds: a catch at 12.5 s gives a line that starts with 13.500000.
    ASSERT_TRUE(retry);
    world->AddInputSource(&*retry);
    RunFor(5.0);
    // retry is a local that dies before TearDown closes the world, so the world must let go of it
    // first.
    world->RemoveInputSource(&*retry);
    // Play's own load counts as the first, so two means one reload.
    ASSERT_GE(world->sceneLoads(), 2) << "Try again reloads the level";

    std::vector<double> stings = Times(Kind::OneShot, "caught");
    ASSERT_EQ(stings.size(), 1u);
    EXPECT_NEAR(stings[0], caught, 0.05);
    for (double t : Times(Kind::Play, "warning"))
        EXPECT_LT(t, caught) << "an alarm repeat sounded after the catch";
    // The events run on across the reload, so the counts cover both plays of the level.
    EXPECT_EQ(Times(Kind::OneShot, "tap").size(), 2u) << "start and try again";
    EXPECT_GE(Times(Kind::Play, "background").size(), 2u) << "the retried level starts its music";
}

TEST_F(GameSounds, TheStunGunBuzzesWhenFired) {
    // The level is chosen before Play, which loads the scene.
    ApplyLevelOverride(2);
    Play("level02-stun.txt");
    RunUntilOutcome(20);
    EXPECT_EQ(Times(Kind::OneShot, "stun").size(), 1u) << "one shot, one buzz";
}

} // namespace
