// What a player hears through the shipped play scene: each action's sound, the stings, the
// steps and the hazards' sounds, and no alarm that outlives its chase or its scene.
#include "flow/GameManager.h"
#include "flow/ShippedGame.h"
#include "hazards/DoorController.h"
#include "hazards/SecurityCamera.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/TouchScript.h"
#include "platform/physics/Collider.h"
#include "player/MainChar.h"
#include "profile/LevelOverride.h"
#include "profile/UserDataManager.h"
#include "services/AudioManager.h"
#include "ui/PlaySceneWorld.h"
#include "wrecker/Destructor.h"
#include "wrecker/WreckerTheft.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace {

using Kind = hh::AudioSystem::Kind;
const std::string kScripts = std::string(HH_ASSETS_DIR) + "/../tests/scripts";

// Plays the shipped game from a touch script and judges it by the audio system's list of events,
// each with its time, kind, clip and source. Tests first run the world to a known moment, then
// compare event times with it.
class GameSounds : public ::testing::Test, protected hh::test::ShippedGame {
protected:
    void SetUp() override { ASSERT_TRUE(OpenShippedGame()); }
    // The events are read from a module of the world, so they are printed before the game is
    // closed.
    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : log.Lines())
                std::printf("log: %s\n", line.c_str());
        if (HasFailure())
            for (const hh::AudioSystem::Event& e : audio().events())
                std::printf("sound: %.2f %s %d %s\n", e.time, e.source.c_str(), static_cast<int>(e.kind),
                            e.clip.c_str());
        CloseShippedGame();
    }

    // The world is handed a plain pointer to the script, so the fixture owns it in `input` beyond
    // this call. The source is added before the scene loads. A failed ASSERT here leaves only this
    // helper, not the test that called it.
    void Play(const std::string& scriptFile) {
        std::ifstream in(kScripts + "/" + scriptFile);
        std::stringstream text;
        text << in.rdbuf();
        hh::Result<hh::TouchScript> parsed = hh::TouchScript::Parse(text.str());
        ASSERT_TRUE(parsed) << parsed.error();
        input = std::make_unique<hh::TouchScript>(std::move(parsed).value());
        world->AddInputSource(input.get());
        ASSERT_TRUE(world->LoadSceneNow(settings.startScene));
    }
    // `seconds` is a point in game time, not a length. Reaching it is no failure here, so a test
    // that needs an outcome asserts it afterwards.
    void RunUntilOutcome(double seconds) {
        while (world->outcome() == hh::RunOutcome::None && world->time().time < seconds)
            world->Tick(1.0f / 60.0f);
    }
    // Here `seconds` is a length counted from now. The small margin keeps rounding in the summed
    // frame times from adding a frame: 0.5 s is meant to be 30 ticks, not 31.
    void RunFor(double seconds) {
        double end = world->time().time + seconds;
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
    // Runs on past the win so that a late or repeated sting would be in the list too.
    RunFor(0.5);

    EXPECT_FALSE(Times(Kind::Play, "background").empty()) << "the music starts with the level";
    EXPECT_EQ(Times(Kind::OneShot, "tap").size(), 1u) << "the start button";
    EXPECT_EQ(Times(Kind::OneShot, "pickup").size(), 3u);
    EXPECT_EQ(Times(Kind::OneShot, "set2").size(), 3u);
    std::vector<double> slots = Times(Kind::OneShot, "slot");
    ASSERT_EQ(slots.size(), 3u);
    std::vector<double> stings = Times(Kind::OneShot, "win");
    // The count is asserted before stings[0] is read, as an empty list has no first element.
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
    ASSERT_TRUE(retry);
    world->AddInputSource(&*retry);
    // One second passes before the press, which leaves about four for the reload and for any alarm
    // that would wrongly carry over.
    RunFor(5.0);
    // The world holds a pointer to a local, so it is taken back before the next ASSERT can leave
    // the test.
    world->RemoveInputSource(&*retry);
    ASSERT_GE(world->sceneLoads(), 2) << "Try again reloads the level";

    std::vector<double> stings = Times(Kind::OneShot, "caught");
    ASSERT_EQ(stings.size(), 1u);
    EXPECT_NEAR(stings[0], caught, 0.05);
    // The list is read again rather than reusing `alarms`, which was taken at the catch and could
    // not show a later repeat.
    for (double t : Times(Kind::Play, "warning"))
        EXPECT_LT(t, caught) << "an alarm repeat sounded after the catch";
    // He was caught running: his steps stop with the level all the same.
    EXPECT_FALSE(Times(Kind::OneShot, "step").empty());
    // Only the second between the catch and the press is checked. The margin lets a step in the
    // very frame of the catch pass.
    for (double t : Times(Kind::OneShot, "step"))
        EXPECT_FALSE(t > caught + 1e-6 && t < caught + 1.0) << "a step after the catch, at " << t;
    EXPECT_EQ(Times(Kind::OneShot, "tap").size(), 2u) << "start and try again";
    EXPECT_GE(Times(Kind::Play, "background").size(), 2u) << "the retried level starts its music";
}

TEST_F(GameSounds, TheStunGunBuzzesWhenFired) {
    // The level is chosen before Play loads the scene.
    ApplyLevelOverride(2);
    Play("level02-stun.txt");
    // No outcome is asserted: the run may simply reach 20 s, and only the number of buzzes counts.
    RunUntilOutcome(20);
    EXPECT_EQ(Times(Kind::OneShot, "stun").size(), 1u) << "one shot, one buzz";
}

} // namespace

namespace {

TEST_F(GameSounds, StepsSoundOnlyWhileTheThiefRuns) {
    Play("level01-win.txt");
    RunUntilOutcome(60);
    ASSERT_EQ(world->outcome(), hh::RunOutcome::Win);
    const double won = world->time().time;
    RunFor(1.0);

    std::vector<double> steps = Times(Kind::OneShot, "step");
    ASSERT_GE(steps.size(), 20u) << "three trips of several seconds each";
    // The script holds the finger from 4.00 to 7.85 s and lifts it until 8.80 s.
    int firstRun = 0;
    // The limits 7.9 and 8.8 leave 0.05 s after the finger lifts at 7.85, so a step on the last
    // running frames is not taken for one while standing.
    for (double t : steps) {
        EXPECT_GE(t, 4.0) << "a step before the first drag";
        EXPECT_FALSE(t > 7.9 && t < 8.8) << "a step at " << t << " while he stood still";
        EXPECT_LT(t, won + 1e-6) << "a step after the win";
        firstRun += t < 7.9;
    }
    // 3.85 / 0.3 is about 12.8, hence 13 with one either way.
    EXPECT_NEAR(firstRun, 13, 1) << "about one step every 0.3 s of the 3.85 s run";
    // Steps can only fall on frames, so a gap may come out up to one frame short: 0.3 - 0.0167 is
    // about 0.283 s.
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_GE(steps[i] - steps[i - 1], 0.3 - 1.0 / 60 - 1e-6) << "steps " << i - 1 << " and " << i;
}

} // namespace

// The sounds of the hazards, each set off in its shipped level as play would, heard with the
// settings' sound switch on and silent (volume 0 on the effects source) with it off.
namespace {

// One hazard: the level to load, the clip to expect and the function that sets it off. `name`
// becomes part of the test's name.
struct HazardSound {
    const char* name;
    int level;
    const char* clip;
    void (*act)(hudtest::PlaySceneWorld&);
};

// Puts the thief straight on the door's outer check point, at floor height, and gives the door 30
// ticks to open.
void WalkIntoTheDoor(hudtest::PlaySceneWorld& s) {
    DoorController* door = s.world->FindObjectOfType<DoorController>();
    ASSERT_NE(door, nullptr);
    const hh::Vector3 at = door->checkOutSider->position();
    MainChar::Instance->transform().SetPosition({at.x, 0, at.z});
    s.Tick(30);
    ASSERT_TRUE(door->IsOpen);
}

// The zone is a separate object from the camera, so the thief is placed at the zone's position.
// The lost game proves that the contact took place.
void StepIntoTheCamera(hudtest::PlaySceneWorld& s) {
    auto* camera = s.world->FindObjectOfType<GameAssets::Scripts::Common::GamePlay::SecurityCamera>();
    ASSERT_NE(camera, nullptr);
    const hh::Vector3 at = camera->m_objCameraDetect->transform().position();
    MainChar::Instance->transform().SetPosition({at.x, 0, at.z});
    s.Tick(10);
    ASSERT_TRUE(GameManager::I->IsGameLose());
}

// Drums are found by the tag on their colliders; with several in the level, the last one listed is
// used. The thief is set 0.9 beside its centre, not on it.
void HideInTheDrum(hudtest::PlaySceneWorld& s) {
    hh::GameObject* drum = nullptr;
    for (hh::Collider* c : s.world->FindObjectsOfType<hh::Collider>())
        if (c->CompareTag("Drum"))
            drum = &c->gameObject();
    ASSERT_NE(drum, nullptr);
    const hh::Vector3 at = drum->transform().position();
    MainChar::Instance->transform().SetPosition({at.x + 0.9f, 0, at.z});
    s.Tick(10);
    ASSERT_TRUE(MainChar::Instance->m_isHidden);
}

void LetTheWreckerSteal(hudtest::PlaySceneWorld& s) {
    ASSERT_NE(wrecker::LeaveHomeWithAPiecePlaced(s), nullptr);
    Destructor* d = s.world->FindObjectOfType<Destructor>();
    // Waits at most 1200 ticks and stops as soon as the wrecker holds something; the ASSERT below
    // tells the two endings apart.
    for (int i = 0; i < 60 * 20 && !d->IsHold; ++i)
        s.Tick();
    ASSERT_TRUE(d->IsHold);
    // One more tick, so a sound made in the frame after the hold began is counted too.
    s.Tick();
}

// GoogleTest finds this by its name and argument type, and prints the row's name in messages
// instead of the struct's raw bytes.
void PrintTo(const HazardSound& c, std::ostream* os) {
    *os << c.name;
}

class HazardSounds : public ::testing::TestWithParam<std::tuple<HazardSound, bool>> {};

TEST_P(HazardSounds, PlayOnceOnTheEffectsSourceUnderTheSoundSwitch) {
    const auto& [c, soundOn] = GetParam();
    hudtest::PlaySceneWorld s(c.level, {540, 960});
    ASSERT_TRUE(s.loaded);
    // The wrecker's level is left alone here, since its own action begins with
    // LeaveHomeWithAPiecePlaced.
    if (c.level != wrecker::kWreckerLevel) {
        s.PressPlay();
        s.Tick(5);
    }
    // What the settings' sound switch does.
    UserDataManager::I()->m_userDataSave.m_sound = soundOn;
    AudioManager::I()->OnUpdateAudio();
    hh::AudioSystem& audio = hh::AudioSystem::Of(*s.world);
    // Drops what loading and starting the level sounded, so the list holds only what the action
    // causes.
    audio.Clear();

    c.act(s);
    // A failed ASSERT inside the action returns from the action alone; without this check the test
    // would go on to count sounds of a hazard never set off.
    if (::testing::Test::HasFatalFailure())
        return;
    std::vector<hh::AudioSystem::Event> heard;
    for (const hh::AudioSystem::Event& e : audio.events())
        if (e.kind == Kind::OneShot && e.clip == c.clip)
            heard.push_back(e);
    // The event is expected with the switch off as well: the sound is still played once, but at
    // volume 0.
    ASSERT_EQ(heard.size(), 1u) << c.clip;
    EXPECT_EQ(heard[0].source, "Sound") << "the effects source";
    EXPECT_EQ(heard[0].volume, soundOn ? 1.0f : 0.0f);
}

const HazardSound kHazardSounds[] = {
    {"door", 4, "door", WalkIntoTheDoor},
    {"camera", 5, "spotted", StepIntoTheCamera},
    {"drum", 6, "drum", HideInTheDrum},
    {"wrecker", wrecker::kWreckerLevel, "wrecker", LetTheWreckerSteal},
};

// Four hazards times two switch positions give eight tests, with suffixes such as door_SoundOff.
INSTANTIATE_TEST_SUITE_P(Shipped, HazardSounds,
                         ::testing::Combine(::testing::ValuesIn(kHazardSounds), ::testing::Bool()),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param).name) +
                                    (std::get<1>(p.param) ? "_SoundOn" : "_SoundOff");
                         });

} // namespace
