/*
 * Plays the shipped start scene headless and checks what a run leaves behind. Run builds a world,
 * feeds it a touch script and ticks it until there is an outcome or the time is up, then keeps the
 * outcome and the root names in the fixture and returns the log. The world is gone by then, so a
 * test that needs live objects passes an inspect callback, while the others read the fixture's
 * fields or open the saved files again.
 */
#include "flow/GameSetup.h"
#include "flow/GameTestEnv.h"
#include "flow/SaveSystem.h"
#include "hazards/CombatManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/input/TouchScript.h"
#include "platform/physics/PhysicsTypes.h"
#include "player/MainChar.h"
#include "profile/LevelOverride.h"
#include "profile/UserDataManager.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The shipped play scene and levels, run the way the headless runner runs them.
class PlayScene : public ::testing::Test {
protected:
    void SetUp() override {
        GameSetup::RegisterAllTypes(); // as the program does; registering twice is harmless
        hh::AssetDatabase::SetCurrent(&db);
    }
    // Runs before the fixture's members are destroyed, so the current database is withdrawn while
    // db still exists.
    void TearDown() override { hh::AssetDatabase::SetCurrent(nullptr); }

    // Runs the start scene for at most `seconds` with `script` as input; returns the log.
    std::vector<std::string> Run(const std::string& script, double seconds,
                                 const std::function<void(hh::World&)>& inspect = {}) {
        hh::Result<hh::ProjectSettings> project = db.LoadProject();
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns the log.
        EXPECT_TRUE(project);
        settings = *project;
        hh::LogCapture log;
        // The world is given the address of settings, which is why they are a member of the
        // fixture and are filled in first.
        auto world = std::make_unique<hh::World>(hh::World::Config{1, &settings});
        hh::Result<hh::TouchScript> input = hh::TouchScript::Parse(script);
        EXPECT_TRUE(input);
        world->AddInputSource(&*input);
        world->AddModule<hh::AudioSystem>();
        hh::UseSceneFiles(*world, db);
        EXPECT_TRUE(world->LoadSceneNow(settings.startScene));
        // Time is counted in frames of a sixtieth of a second: 3.0 seconds allow at most 180 ticks
        // and 0.5 allow 30. An outcome ends the loop early.
        for (int f = 0; f < seconds * 60 && world->outcome() == hh::RunOutcome::None; ++f)
            world->Tick(1.0f / 60.0f);
        outcome = world->outcome();
        // Comes before the roots are listed, so any frames the callback ticks are reflected in the
        // names.
        if (inspect)
            inspect(*world);
        // Holds the names of all roots, not just the levels, so the tests search it for a name
        // instead of comparing the whole list.
        levelsBuilt.clear();
        for (hh::GameObject* r : world->roots())
            levelsBuilt.push_back(r->name());
        // The world holds a pointer to input, which was declared later and would be destroyed
        // first on return. Ending the world here avoids that and also lets the log include what
        // its teardown writes.
        world.reset();
        return log.Lines();
    }

    hh::test::GameTestEnv env;
    hh::AssetDatabase db{HH_ASSETS_DIR};
    hh::ProjectSettings settings;
    hh::RunOutcome outcome = hh::RunOutcome::None;
    std::vector<std::string> levelsBuilt;
};

TEST_F(PlayScene, TheSceneItsLevelsAndSoundsLoadWithoutProblems) {
    hh::Result<hh::ProjectSettings> project = db.LoadProject();
    ASSERT_TRUE(project);
    settings = *project;
    hh::World scratch(hh::World::Config{1, &settings}); // layer and tag names come from the project
    std::string problem;
    EXPECT_NE(db.LoadScene("Play", &problem), nullptr) << problem;
    for (const char* level : {"levels/01-first-heist", "levels/02-stun-gun"})
        EXPECT_NE(db.LoadTemplate(level, &problem), nullptr) << problem;
    for (const char* sound : {"background", "pickup", "set2", "warning"})
        EXPECT_NE(db.Load("clip", sound, &problem), nullptr) << problem;
    // The database collects problems as it loads; each becomes a failure of its own, even when the
    // load itself gave a result.
    for (const hh::LoadError& e : db.errors().all())
        ADD_FAILURE() << e.Format();
}

TEST_F(PlayScene, FirstStart_CreatesTheProfile_BuildsLevelOne_AndTheDKeyWinsIt) {
    // The key comes at half a second, about frame 30, well within the 180 frames allowed.
    std::vector<std::string> log = Run("0.50 key D\n", 3.0);
    EXPECT_EQ(outcome, hh::RunOutcome::Win);
    EXPECT_NE(std::find(log.begin(), log.end(), "GAMESTATE : Win"), log.end());
    EXPECT_NE(std::find(levelsBuilt.begin(), levelsBuilt.end(), "Level01"), levelsBuilt.end());
    hh::LogCapture quiet;
    std::optional<LevelData> saved = SaveSystem::LoadLevel();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->GetLevel(), 2);
    // A second store opened on the same file shows that the value reached the disk; env.prefs
    // would only show what is in memory.
    hh::PreferencesStore onDisk(env.dir + "/prefs.json");
    ASSERT_TRUE(onDisk.Load());
    std::optional<UserDataSave> stored = UserDataManager::Parse(onDisk.GetString("DataSave"), nullptr);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->m_levelGame, 2) << "the win is saved the moment it happens";
}

TEST_F(PlayScene, LevelOverride_BuildsThatLevel_LeavesTheSavedLevel_AndWithoutInputTheRunTimesOut) {
    // Set before Run, because the level is chosen while the scene loads.
    ApplyLevelOverride(2);
    std::vector<std::string> log = Run("", 1.0);
    EXPECT_EQ(outcome, hh::RunOutcome::None);
    EXPECT_NE(std::find(levelsBuilt.begin(), levelsBuilt.end(), "Level02"), levelsBuilt.end());
    EXPECT_EQ(std::find(levelsBuilt.begin(), levelsBuilt.end(), "Level01"), levelsBuilt.end());
    hh::PreferencesStore onDisk(env.dir + "/prefs.json");
    ASSERT_TRUE(onDisk.Load());
    std::optional<UserDataSave> stored = UserDataManager::Parse(onDisk.GetString("DataSave"), nullptr);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->m_levelGame, 1) << "a new player's profile, not the level asked for";
    for (const std::string& line : log)
        EXPECT_EQ(line.rfind("GAMESTATE", 0), std::string::npos)
            << "the scene starts in Lobby and stays there";
}

// The world-placed bar is a scene singleton whose bar and filling a data binding can reach.
TEST_F(PlayScene, TheCombatBarIsInTheSceneHiddenUntilCreated_ThenFillsToFull) {
    using GameAssets::Scripts::Common::UIScripts::Base::CombatManager;
    // The checks run inside the callback since they need the live world. A failed ASSERT leaves
    // only the callback, and Run still cleans up.
    Run("", 0.5, [](hh::World& world) {
        CombatManager* combat = world.FindObjectOfType<CombatManager>();
        ASSERT_NE(combat, nullptr);
        ASSERT_TRUE(combat->m_uiProgressBar);
        ASSERT_TRUE(combat->m_progressBar);
        EXPECT_FALSE(combat->m_uiProgressBar->activeSelf());
        // Any transform will do as the bar's target: the player if the scene has one, otherwise
        // the first root.
        hh::GameObject* target = world.FindObjectOfType<MainChar>()
                                     ? &world.FindObjectOfType<MainChar>()->gameObject()
                                     : world.roots().front();
        combat->CreateProgressBar(&target->transform());
        EXPECT_TRUE(combat->m_uiProgressBar->activeSelf());
        EXPECT_EQ(combat->m_progressBar->fillAmount, 0.0f);
        // 660 frames are 11 seconds of game time. The comparison with exactly 1 also shows that
        // the filling stops at full and does not run past it.
        for (int f = 0; f < 60 * 11; ++f)
            world.Tick(1.0f / 60.0f);
        EXPECT_EQ(combat->m_progressBar->fillAmount, 1.0f);
    });
}

} // namespace
