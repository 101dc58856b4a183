#include "flow/RegisterGameTypes.h"
#include "helper/MFieldOfView.h"
#include "loot/PlayerHome.h"
#include "loot/RealObstacles.h"
#include "platform/anim/Animator.h"
#include "platform/anim/RegisterAnimTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateLoader.h"
#include "platform/input/TouchScript.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/RegisterUiTypes.h"
#include "player/MainChar.h"
#include "player/RegisterCoreLoopTypes.h"
#include "profile/UserDataManager.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const std::string kTests = std::string(HH_ASSETS_DIR) + "/../tests";

// The first level and its script, played in a scene of our own that holds what the play scene
// must provide around a level: profile, sound, pool, pages with the HUD, game manager, loader.
// The loader lists the level twice, as if a second level followed, so that a win has a next
// level to write to the level file.
class Level01Win : public ::testing::Test {
protected:
    void SetUp() override {
        hh::RegisterPhysicsTypes();
        hh::RegisterAnimTypes();
        hh::RegisterUiTypes();
        hh::RegisterAudioTypes();
        RegisterGameTypes();
        RegisterCoreLoopTypes();
        // One folder per test process: ctest runs the tests of this fixture side by side.
        dataDir = std::filesystem::temp_directory_path() /
                  ("hh-level01-win-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        hh::DataDirectory::SetCurrent(dataDir.string());
        prefs = std::make_unique<hh::PreferencesStore>((dataDir / "prefs.json").string());
        hh::PlayerPrefs::Use(prefs.get());
        tw = std::make_unique<hh::test::TestWorld>();
        (*tw)->AddModule<hh::PhysicsWorld>();
        (*tw)->AddModule<hh::AnimatorSystem>();
        (*tw)->AddModule<hh::AudioSystem>();
    }
    void TearDown() override {
        tw.reset();
        hh::PlayerPrefs::Use(nullptr);
        std::filesystem::remove_all(dataDir);
    }

    void LoadScene() {
        std::ifstream in(kTests + "/levels/core-loop.scene.json");
        hh::Json j = hh::Json::parse(in);
        hh::LoadErrors errors;
        scene = hh::TemplateLoader::Parse(j, "levels/core-loop.scene.json", true, &tw->assets(), errors);
        for (const hh::LoadError& e : errors.all())
            ADD_FAILURE() << e.Format();
        ASSERT_TRUE(scene);
        hh::InstantiateScene(tw->world(), *scene);
    }

    std::filesystem::path dataDir;
    std::unique_ptr<hh::PreferencesStore> prefs;
    std::unique_ptr<hh::test::TestWorld> tw;
    std::unique_ptr<hh::Template> scene;
};

TEST_F(Level01Win, ScriptCarriesThreeItemsHomeAndWins) {
    LoadScene();
    const int levelBefore = UserDataManager::I()->m_userDataSave.m_levelGame;
    auto script = hh::TouchScript::Load(kTests + "/scripts/level01-win.txt");
    ASSERT_TRUE(script) << script.error();
    tw->world().AddInputSource(&*script);

    for (int frame = 0; frame < 60 * 20 && tw->world().outcome() == hh::RunOutcome::None; ++frame)
        tw->Step();
    tw->world().RemoveInputSource(&*script);

    const auto& lines = tw->log().Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Get ReaObs"), 3);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Nice!"), 3);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Player go out"), 3);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "GAMESTATE : Win"), lines.end());
    ASSERT_EQ(tw->world().outcome(), hh::RunOutcome::Win);

    PlayerHome* home = PlayerHome::I();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->m_realObstacles.size(), 3u);
    EXPECT_FLOAT_EQ(home->ProgressFraction(), 1.0f);
    // The level file and the profile both hold the next level: the win is kept at once.
    EXPECT_TRUE(std::filesystem::exists(dataDir / "Level.fun"));
    EXPECT_EQ(UserDataManager::I()->m_userDataSave.m_levelGame, levelBefore + 1);
}

// A carried piece is held above the walls, so it is drawn over them and never through one: on a
// walk that presses the armchair into the neighbour's front wall and slides it along, its drawn
// box never meets a wall's, though seen from above the two overlap. The vision cone, below the
// walls' tops, meets a wall only along its face.
TEST_F(Level01Win, CarriedItemIsNeverDrawnThroughAWall) {
    LoadScene();
    auto script = hh::TouchScript::Load(kTests + "/scripts/level01-along-wall.txt");
    ASSERT_TRUE(script) << script.error();
    tw->world().AddInputSource(&*script);
    auto boxOf = [](hh::GameObject& go) {
        hh::Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
        for (hh::MeshRenderer* r : go.GetComponentsInChildren<hh::MeshRenderer>()) {
            hh::Aabb b = r->bounds();
            lo = hh::Vector3::Min(lo, b.min());
            hi = hh::Vector3::Max(hi, b.max());
        }
        return hh::Aabb::FromMinMax(lo, hi);
    };
    auto overlap = [](float a0, float a1, float b0, float b1) { return a0 < b1 && b0 < a1; };
    auto isWallLook = [](hh::MeshRenderer& r) {
        hh::Transform* wall = r.transform().parent();
        return r.gameObject().name() == "Look" && wall && wall->gameObject().name().rfind("Wall", 0) == 0;
    };
    int carried = 0, overWall = 0;
    for (int frame = 0; frame < 60 * 9; ++frame) {
        tw->Step();
        // The neighbour's cone lies flat under the walls' tops: it stops at a wall's face and
        // never paints it or the wall's top.
        for (Varnok::Helper::MFieldOfView* cone :
             tw->world().FindObjectsOfType<Varnok::Helper::MFieldOfView>()) {
            hh::MeshRenderer* drawn = cone->gameObject().GetComponent<hh::MeshRenderer>();
            for (hh::MeshRenderer* r : tw->world().FindObjectsOfType<hh::MeshRenderer>()) {
                if (drawn && isWallLook(*r)) {
                    EXPECT_LT(drawn->bounds().max().y, r->bounds().max().y) << "frame " << frame;
                }
            }
        }
        MainChar* thief = MainChar::Instance.get();
        if (!thief || !thief->m_isHold || !thief->m_Object)
            continue;
        ++carried;
        hh::Aabb item = boxOf(thief->m_Object->gameObject());
        for (hh::MeshRenderer* r : tw->world().FindObjectsOfType<hh::MeshRenderer>()) {
            if (!isWallLook(*r))
                continue;
            hh::Transform* wall = r->transform().parent();
            hh::Aabb w = r->bounds();
            bool above = overlap(item.min().x, item.max().x, w.min().x, w.max().x) &&
                         overlap(item.min().z, item.max().z, w.min().z, w.max().z);
            overWall += above ? 1 : 0;
            EXPECT_FALSE(above && overlap(item.min().y, item.max().y, w.min().y, w.max().y))
                << "frame " << frame << ": the armchair's box reaches into " << wall->gameObject().name();
        }
    }
    tw->world().RemoveInputSource(&*script);
    EXPECT_GT(carried, 60) << "the armchair was carried";
    EXPECT_GT(overWall, 30) << "and held over the wall for a good while";
}

// The templates, records and the level of the core loop load without a problem.
TEST_F(Level01Win, ShippedCoreLoopContentValidates) {
    tw->assets().LoadEverything();
    for (const hh::LoadError& e : tw->assets().errors().all()) {
        const bool ours =
            e.file.rfind("prefabs/loot/", 0) == 0 || e.file.rfind("furniture/", 0) == 0 ||
            e.file.rfind("sprites/icons/", 0) == 0 || e.file == "prefabs/player.prefab.json" ||
            e.file == "prefabs/effects/dust.prefab.json" || e.file == "prefabs/ui/require-box.prefab.json" ||
            e.file == "levels/01-first-heist.prefab.json" || e.file == "anim/player.controller.json";
        EXPECT_FALSE(ours) << e.Format();
    }
}

} // namespace
