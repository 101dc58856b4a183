// The page flow of a level, driven through the shipped play scene with clicks and touches.
#include "flow/GameManager.h"
#include "flow/GameSetup.h"
#include "flow/GameTestEnv.h"
#include "flow/LevelLoader.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/input/TouchScript.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "profile/UserDataManager.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace {

const std::string kScripts = std::string(HH_ASSETS_DIR) + "/../tests/scripts";

class PageFlow : public ::testing::Test {
protected:
    void SetUp() override {
        GameSetup::RegisterAllTypes();
        hh::AssetDatabase::SetCurrent(&db);
        hh::Result<hh::ProjectSettings> project = db.LoadProject();
        ASSERT_TRUE(project);
        settings = *project;
        world = std::make_unique<hh::World>(hh::World::Config{1, &settings});
        GameSetup::AddEngineModules(*world); // the engine's modules in the program's order
        hh::UseSceneFiles(*world, db);
    }
    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : log.Lines())
                std::printf("log: %s\n", line.c_str());
        world.reset();
        hh::AssetDatabase::SetCurrent(nullptr);
    }

    void Play(const std::string& script) {
        hh::Result<hh::TouchScript> parsed = hh::TouchScript::Parse(script);
        ASSERT_TRUE(parsed);
        input = std::make_unique<hh::TouchScript>(std::move(parsed).value());
        world->AddInputSource(input.get());
        ASSERT_TRUE(world->LoadSceneNow(settings.startScene));
    }
    // Steps on past any outcome: the pages go on after a win or a loss.
    void RunUntil(double seconds) {
        while (world->time().time + 1e-6 < seconds)
            world->Tick(1.0f / 60.0f);
    }
    bool Active(const std::string& path) {
        hh::GameObject* go = world->FindByPath(path);
        return go && go->activeInHierarchy();
    }
    bool Built(const std::string& level) {
        for (hh::GameObject* r : world->roots())
            if (r->name() == level && !r->isDestroyed())
                return true;
        return false;
    }
    size_t Index(const std::string& line) {
        std::vector<std::string> lines = log.Lines();
        return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    hh::test::GameTestEnv env;
    hh::AssetDatabase db{HH_ASSETS_DIR};
    hh::ProjectSettings settings;
    hh::LogCapture log;
    std::unique_ptr<hh::TouchScript> input;
    std::unique_ptr<hh::World> world;
};

TEST_F(PageFlow, LoadingStartPlayWinAndNextLevelBuildsTheSecondLevel) {
    Play(ReadFile(kScripts + "/level01-flow.txt"));
    world->Tick(1.0f / 60.0f);
    EXPECT_TRUE(Active("UIManager/UIAwake")) << "the scene opens on the loading page";
    EXPECT_FALSE(Active("UIManager/UIStart"));
    RunUntil(0.25);
    EXPECT_FALSE(Active("UIManager/UIAwake"));
    EXPECT_TRUE(Active("UIManager/UIStart"));
    EXPECT_EQ(world->FindByPath("UIManager/UIStart/Level")->GetComponent<hh::Text>()->text, "1");
    EXPECT_TRUE(GameManager::I->IsGameStart());
    EXPECT_TRUE(Active("TutorialCanvas"));

    RunUntil(0.4);
    EXPECT_TRUE(GameManager::I->IsGamePreparing());
    EXPECT_FALSE(Active("TutorialCanvas"));
    EXPECT_TRUE(Active("UIManager/UIPlay"));
    EXPECT_TRUE(Active("UIManager/UIStart/DragToMove"));
    EXPECT_FALSE(Active("UIManager/UIStart/TapToPlay"));

    RunUntil(0.6);
    EXPECT_TRUE(GameManager::I->IsGamePlaying());
    EXPECT_FALSE(Active("UIManager/UIStart")) << "the first touch hides the start page";

    RunUntil(14.9);
    ASSERT_TRUE(GameManager::I->IsGameWin());
    EXPECT_TRUE(Active("UIManager/UIComplete"));
    EXPECT_TRUE(Active("UIManager/UIPlay")) << "the HUD stays";
    EXPECT_TRUE(Active("Main Camera/Confetti"));
    EXPECT_LT(Index("GAMESTATE : Preparing"), Index("GAMESTATE : Playing"));
    EXPECT_LT(Index("GAMESTATE : Playing"), Index("GAMESTATE : Win"));
    EXPECT_LT(Index("GAMESTATE : Win"), log.Lines().size());

    RunUntil(15.1);
    EXPECT_EQ(UserDataManager::I()->m_userDataSave.m_levelGame, 2);
    EXPECT_TRUE(Built("Level02"));
    EXPECT_FALSE(Built("Level01"));
    EXPECT_TRUE(GameManager::I->IsGameStart()) << "the new scene starts over";
    EXPECT_TRUE(Active("UIManager/UIStart")) << "after its loading page";
    EXPECT_EQ(world->FindByPath("UIManager/UIStart/Level")->GetComponent<hh::Text>()->text, "2");
}

TEST_F(PageFlow, SettingsOpenAndCloseThenALossShowsGameOverAndTryAgainPlaysTheSameLevelAgain) {
    Play("0.30 click UIManager/UIStart/ButtonStart\n0.50 down 540 600\n0.60 up\n"
         "0.80 click UIManager/UIPlay/SettingMenu/MenuButton\n0.90 click UIManager/UISetting/Close\n"
         "2.00 click UIManager/UIGameOver/TryAgain\n");
    RunUntil(0.85);
    EXPECT_TRUE(Active("UIManager/UISetting")) << "the HUD's menu opens the settings page during play";
    RunUntil(1.05);
    EXPECT_FALSE(Active("UIManager/UISetting")) << "closed, and slid away";
    ASSERT_TRUE(GameManager::I->IsGamePlaying());
    GameManager::I->OnLose();
    RunUntil(1.5);
    EXPECT_TRUE(Active("UIManager/UIGameOver"));
    EXPECT_FALSE(Active("UIManager/UIComplete"));
    RunUntil(2.1);
    EXPECT_TRUE(Built("Level01"));
    EXPECT_EQ(UserDataManager::I()->m_userDataSave.m_levelGame, 1);
    EXPECT_TRUE(GameManager::I->IsGameStart());
    EXPECT_TRUE(Active("UIManager/UIStart"));
}

} // namespace
