// The moments of a won level through the shipped scene: a "Nice!" over each slot as it fills,
// which stays over its slot while the camera moves and then goes back to the pool, and the
// pulses a player feels along the way.
#include "ui/ScreenPopup.h"

#include "flow/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/services/Haptics.h"
#include "profile/UserDataManager.h"
#include "services/UPooling.h"
#include "ui/PlaySceneWorld.h"

#include <fstream>
#include <sstream>

namespace hudtest {
namespace {

std::vector<ScreenPopup*> Showing(hh::World& world) {
    std::vector<ScreenPopup*> out;
    for (ScreenPopup* p : world.FindObjectsOfType<ScreenPopup>())
        if (p->showing())
            out.push_back(p);
    return out;
}

TEST(ScreenPopup, EachFilledSlotSaysNiceOverItselfWhileTheCameraMovesThenGoesBackToThePool) {
    PlaySceneWorld s(1, {540, 960});
    ASSERT_TRUE(s.loaded);
    hh::TouchScript* run = s.PlayScript("level01-win.txt");
    while (s.log.Lines().empty() || s.log.Lines().back() != "Nice!") {
        ASSERT_LT(s.world->time().time, 30) << "no slot was filled";
        s.Tick();
    }
    std::vector<ScreenPopup*> shown = Showing(*s.world);
    ASSERT_EQ(shown.size(), 1u);
    ScreenPopup* nice = shown[0];
    EXPECT_EQ(nice->transform().parent(), &s.Find("CombatCanvas")->transform());
    const PlayerHome& home = *PlayerHome::I();
    const int index = home.m_realObstacles.back()->m_IndexAtHome;
    const MaskObstacles* slot = home.m_Obstacles[static_cast<size_t>(index)].get();
    ASSERT_NE(slot, nullptr);

    // The thief runs off sideways at once, and the camera after him.
    s.world->RemoveInputSource(run);
    s.Send(hh::InputEvent::Type::TouchDown, {270, 300});
    s.Send(hh::InputEvent::Type::TouchMove, {370, 300});
    hh::Camera* cam = hh::Camera::main();
    const hh::Vector3 camAtFill = cam->transform().position();
    double moved = 0;
    while (nice->showing()) {
        if (nice->age() <= 0) { // not grown yet: nothing drawn
            s.Tick();
            continue;
        }
        // Over the slot, between the height it starts at and the one it drifts up to.
        const hh::Vector3 at = nice->transform().position();
        const hh::Vector3 base = slot->transform().position();
        const hh::Vector3 low = cam->WorldToScreenPoint(base + hh::Vector3(0, nice->worldHeight, 0));
        const hh::Vector3 high =
            cam->WorldToScreenPoint(base + hh::Vector3(0, nice->worldHeight + nice->riseHeight, 0));
        EXPECT_GE(at.x, std::min(low.x, high.x) - 1.0f) << "at " << nice->age() << " s";
        EXPECT_LE(at.x, std::max(low.x, high.x) + 1.0f) << "at " << nice->age() << " s";
        EXPECT_GE(at.y, std::min(low.y, high.y) - 1.0f) << "at " << nice->age() << " s";
        EXPECT_LE(at.y, std::max(low.y, high.y) + 1.0f) << "at " << nice->age() << " s";
        moved = std::max(moved, static_cast<double>((cam->transform().position() - camAtFill).magnitude()));
        s.Tick();
        ASSERT_LT(nice->age(), nice->lifetime() + 0.1f);
    }
    EXPECT_GT(moved, 1.0) << "the camera was meant to follow the thief away meanwhile";
    s.Tick(2);
    EXPECT_FALSE(nice->gameObject().activeSelf()) << "given back to the pool";
    EXPECT_GE(s.world->FindObjectOfType<Utilities::UPooling>()->waitingCount("NicePopup"), 1u);
}

TEST(ScreenPopup, AWonLevelPulsesLightlyForEachSlotAndSucceedsAtTheEnd_UnderTheHapticsSwitch) {
    using P = hh::HapticPulse;
    for (bool vibrate : {true, false}) {
        SCOPED_TRACE(vibrate ? "haptics on" : "haptics off");
        PlaySceneWorld s(1, {540, 960});
        ASSERT_TRUE(s.loaded);
        s.Tick();
        UserDataManager::I()->m_userDataSave.m_vibrate = vibrate;
        hh::TouchScript* run = s.PlayScript("level01-win.txt");
        while (!GameManager::I->IsGameWin()) {
            ASSERT_LT(s.world->time().time, 40);
            s.Tick();
        }
        s.Tick(60);
        // Each pick-up's medium pulse, then the slot's light one; the success pulse last.
        const std::vector<P> expected = {P::Medium, P::Light, P::Medium, P::Light,
                                         P::Medium, P::Light, P::Success};
        EXPECT_EQ(hh::Haptics::Recorded(), vibrate ? expected : std::vector<P>{});
        s.world->RemoveInputSource(run);
        hh::Haptics::ClearRecorded();
    }
}

} // namespace
} // namespace hudtest
