// The camera's shake of a catch, through the shipped scene: felt (a heavy pulse) before the
// game-over page shows, seen as a short wobble, and gone without a trace: the camera ends where
// it would have been without it, and a shake in the middle of play leaves the follow as it was.
#include "player/CameraShake.h"

#include "flow/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/services/Haptics.h"
#include "profile/UserDataManager.h"
#include "ui/PlaySceneWorld.h"

#include <fstream>
#include <functional>
#include <sstream>

namespace {

using hudtest::PlaySceneWorld;

struct ShakeCase {
    const char* name;
    const char* script;
    double shakeAt; // < 0: only the catch shakes it
    double until;
};

void PrintTo(const ShakeCase& c, std::ostream* os) {
    *os << c.name;
}

// The camera's place after every frame from 1 s to `c.until`; `shake` false runs the same
// play with the shake made weightless.
struct Trail {
    std::vector<hh::Vector3> at;
    std::vector<double> times;
    float amplitude = 0, seconds = 0; // the shipped shake's
};

Trail CameraTrail(const ShakeCase& c, bool shake) {
    PlaySceneWorld s(1, {540, 960});
    EXPECT_TRUE(s.loaded);
    hh::TouchScript* script = s.PlayScript(c.script);
    EXPECT_TRUE(script);
    s.RunUntil(1.0);
    Trail trail;
    EXPECT_TRUE(CameraShake::I);
    if (!CameraShake::I)
        return trail;
    trail.amplitude = CameraShake::I->amplitude;
    trail.seconds = CameraShake::I->seconds;
    if (!shake)
        CameraShake::I->amplitude = 0;
    bool shook = false;
    while (s.world->time().time < c.until) {
        if (c.shakeAt >= 0 && !shook && s.world->time().time >= c.shakeAt) {
            CameraShake::I->Shake();
            shook = true;
        }
        s.Tick();
        trail.at.push_back(hh::Camera::main()->transform().position());
        trail.times.push_back(s.world->time().time);
    }
    s.world->RemoveInputSource(script);
    return trail;
}

class CameraShakeRun : public ::testing::TestWithParam<ShakeCase> {};

TEST_P(CameraShakeRun, WobblesForAMomentThenLeavesTheCameraWhereTheFollowPutsIt) {
    const ShakeCase& c = GetParam();
    const Trail shaken = CameraTrail(c, true);
    const Trail plain = CameraTrail(c, false);
    ASSERT_EQ(shaken.at.size(), plain.at.size());
    ASSERT_GT(shaken.amplitude, 0);
    double began = -1, largest = 0;
    for (size_t i = 0; i < shaken.at.size(); ++i) {
        const double t = shaken.times[i];
        const double off = (shaken.at[i] - plain.at[i]).magnitude();
        if (off > 1e-4 && began < 0)
            began = t;
        largest = std::max(largest, off);
        EXPECT_LE(off, shaken.amplitude * 1.25 + 1e-4) << "at " << t << " s";
        if (began >= 0 && t > began + shaken.seconds + 0.05) {
            EXPECT_LT(off, 1e-4) << "still off the follow's place at " << t << " s";
        }
    }
    ASSERT_GE(began, 0) << "no shake";
    EXPECT_GT(largest, shaken.amplitude * 0.5);
    if (c.shakeAt >= 0) {
        EXPECT_NEAR(began, c.shakeAt, 0.05);
    }
}

const ShakeCase kShakes[] = {
    {"caught", "level01-caught.txt", -1, 14.5},
    {"while following", "level01-win.txt", 5.0, 7.0},
};
INSTANTIATE_TEST_SUITE_P(Level01, CameraShakeRun, ::testing::ValuesIn(kShakes), [](const auto& p) {
    return std::string(p.param.name) == "caught" ? std::string("Caught") : std::string("WhileFollowing");
});

TEST(CameraShake, TheCatchIsFeltBeforeTheGameOverPageShows) {
    PlaySceneWorld s(1, {540, 960});
    ASSERT_TRUE(s.loaded);
    s.Tick();
    UserDataManager::I()->m_userDataSave.m_vibrate = true;
    hh::TouchScript* script = s.PlayScript("level01-caught.txt");
    ASSERT_TRUE(script);
    std::vector<bool> pageUpAtHeavy;
    hh::Haptics::SetBackend([&](hh::HapticPulse p) {
        if (p == hh::HapticPulse::Heavy)
            pageUpAtHeavy.push_back(s.Active("UIManager/UIGameOver"));
    });
    while (!GameManager::I->IsGameLose() && s.world->time().time < 20)
        s.Tick();
    hh::Haptics::SetBackend(nullptr);
    s.world->RemoveInputSource(script);
    ASSERT_TRUE(GameManager::I->IsGameLose());
    EXPECT_EQ(pageUpAtHeavy, std::vector<bool>{false});
    EXPECT_TRUE(s.Active("UIManager/UIGameOver"));
    EXPECT_TRUE(CameraShake::I->shaking());
}

} // namespace
