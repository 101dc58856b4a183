/*
 * Checks when vibration pulses are sent and how the timed routines space them. Pulses go to a
 * shared recorder, which the tests clear after building a scene and then compare with the expected
 * list. Single pulses and routines obey different switches: the stored profile for the first,
 * GlobalVariable for the second, and that only when there is no profile. Routines run on a host
 * object, so world steps drive them and the number of live routines shows when one has ended.
 */
#include "helper/Vibrate.h"

#include "flow/GameTestEnv.h"
#include "flow/GlobalVariable.h"
#include "platform/services/Haptics.h"
#include "profile/UserDataManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using Varnok::Helper::Vibrate;
using Varnok::Helper::VibrateType;
using Pulses = std::vector<hh::HapticPulse>;

class Vibration : public ::testing::Test {
protected:
    // A scene with or without a profile store (vibration switch `profileOn`) and a
    // GlobalVariable whose switch is `globalOn`.
    void Scene(bool withProfile, bool profileOn, bool globalOn) {
        // The profile is stored before UserDataManager is spawned, so that the component finds
        // this switch setting when it starts.
        if (withProfile) {
            UserDataSave d = UserDataManager::FreshProfile();
            d.m_vibrate = profileOn;
            UserDataManager::Store(d);
            tw.Spawn(R"({"name": "Profile", "components": [{"type": "UserDataManager"}]})");
        }
        tw.Spawn(
            std::string(R"({"name": "Global", "components": [{"type": "GlobalVariable", "m_vibrate": )") +
            (globalOn ? "true" : "false") + "}]}");
        // A plain behaviour whose only task is to own the routines.
        host = tw->CreateGameObject("Host")->AddComponent<hh::Behaviour>();
        // The recorder is static and outlives a scene, so earlier pulses have to be dropped before
        // counting.
        hh::Haptics::ClearRecorded();
    }
    const Pulses& pulses() { return hh::Haptics::Recorded(); }

    hh::test::GameTestEnv env;
    hh::test::TestWorld tw;
    hh::Behaviour* host = nullptr;
};

TEST_F(Vibration, Gates_SinglePulsesFollowTheProfile_RoutinesOnlyGlobalVariableWithoutAProfile) {
    struct Case {
        bool withProfile, profileOn, globalOn;
        bool singles, routines;
    };
    // Single pulses need a profile with its switch on. Routines need the global switch and no
    // profile at all, so the first row allows only the single ones and the third only the
    // routines.
    const Case table[] = {
        {true, true, true, true, false},
        {true, false, true, false, false},
        {false, false, true, false, true},
        {false, false, false, false, false},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(testing::Message() << c.withProfile << c.profileOn << c.globalOn);
        // Each row gets its own environment and world, so a profile from one row cannot affect the
        // next. The Scene helper is not used because it fills the fixture's world.
        hh::test::GameTestEnv e;
        hh::test::TestWorld w;
        if (c.withProfile) {
            UserDataSave d = UserDataManager::FreshProfile();
            d.m_vibrate = c.profileOn;
            UserDataManager::Store(d);
            w.Spawn(R"({"name": "Profile", "components": [{"type": "UserDataManager"}]})");
        }
        w.Spawn(std::string(R"({"name": "G", "components": [{"type": "GlobalVariable", "m_vibrate": )") +
                (c.globalOn ? "true" : "false") + "}]}");
        hh::Behaviour* h = w->CreateGameObject("Host")->AddComponent<hh::Behaviour>();
        hh::Haptics::ClearRecorded();
        Vibrate::Light();
        Vibrate::Medium();
        Vibrate::Heavy();
        EXPECT_EQ(pulses(), c.singles ? (Pulses{hh::HapticPulse::Light, hh::HapticPulse::Medium,
                                                hh::HapticPulse::Heavy})
                                      : Pulses{});
        hh::Haptics::ClearRecorded();
        Vibrate::VibrationTime(*h, VibrateType::Heavy, 2, 0.1f);
        Vibrate::Vibration(*h, VibrateType::Light, 0.1f);
        w.StepSeconds(0.15);
        // Each routine pulses at 0 and at 0.1 s, so two routines give 4 pulses within 0.15 s.
        EXPECT_EQ(pulses().size(), c.routines ? 4u : 0u);
    }
}

TEST_F(Vibration, VibrationTime_PulsesAtTheStartOfEachPause_AndEndsAfterTheLast) {
    Scene(false, false, true);
    // Pulses fall at 0, 0.5 and 1.0 s, and the wait after the last one keeps the routine alive
    // until 1.5 s. The steps below stop at 0.45, 0.55, 1.05 and 1.55 s, just beside those moments.
    Vibrate::VibrationTime(*host, VibrateType::Medium, 3, 0.5f);
    EXPECT_EQ(pulses().size(), 1u) << "the first pulse at once";
    tw.StepSeconds(0.45);
    EXPECT_EQ(pulses().size(), 1u);
    tw.StepSeconds(0.1);
    EXPECT_EQ(pulses().size(), 2u);
    tw.StepSeconds(0.5);
    EXPECT_EQ(pulses(), (Pulses(3, hh::HapticPulse::Medium)));
    EXPECT_EQ(tw->routineCount(), 1u) << "still waiting after the third pulse";
    tw.StepSeconds(0.5);
    EXPECT_EQ(tw->routineCount(), 0u);
    EXPECT_EQ(pulses().size(), 3u);
}

TEST_F(Vibration, CountsAndTypesThatGiveNoPulse) {
    Scene(false, false, true);
    // A count of zero or less leaves no routine behind, not even one that waits.
    Vibrate::VibrationTime(*host, VibrateType::Heavy, 0, 0.5f);
    Vibrate::VibrationTime(*host, VibrateType::Heavy, -2, 0.5f);
    EXPECT_EQ(tw->routineCount(), 0u);
    // A value outside the enum sends nothing but keeps the timing: at 0.6 s the routine is in its
    // second pause, which ends at 1.0 s.
    Vibrate::VibrationTime(*host, static_cast<VibrateType>(7), 2, 0.5f);
    tw.StepSeconds(0.6);
    EXPECT_TRUE(pulses().empty());
    EXPECT_EQ(tw->routineCount(), 1u) << "an unknown type still waits";
}

TEST_F(Vibration, RepeatingRoutine_TestsTheGateBeforeEveryPulse_AndStopsWithItsHost) {
    Scene(false, false, true);
    Vibrate::Vibration(*host, VibrateType::Light, 0.25f);
    tw.StepSeconds(0.6); // pulses at 0, 0.25, 0.5
    EXPECT_EQ(pulses().size(), 3u);
    // The switch is turned off at 0.6 s, so the turns at 0.75 and 1.0 s stay silent, but the
    // routine itself goes on.
    GlobalVariable::I()->m_vibrate = false;
    tw.StepSeconds(0.5);
    EXPECT_EQ(pulses().size(), 3u);
    GlobalVariable::I()->m_vibrate = true;
    // On again from 1.1 s, the next turn at 1.25 s falls within this step and gives the fourth
    // pulse. The rhythm was kept while the switch was off.
    tw.StepSeconds(0.25);
    EXPECT_EQ(pulses().size(), 4u);
    // Deactivating the host ends the routine for good, so the live count drops to 0 instead of
    // pausing.
    host->gameObject().SetActive(false);
    tw.StepSeconds(1.0);
    EXPECT_EQ(pulses().size(), 4u);
    EXPECT_EQ(tw->routineCount(), 0u);
}

} // namespace
