/*
 * Checks which level template a loader builds, how the level number rises, and how it is written
 * to and read from the level file. Most tests spawn a profile and then a loader, and judge the
 * result by the names of the world's roots, by levelPlaying, by the file or by the captured log.
 * Levels count from one and template names from zero, so level 2 shows up as a root named Level1.
 * The last test looks templates up through LevelManager instead.
 */
#include "flow/FlowFixture.h"
#include "flow/GameEvents.h"
#include "flow/LevelManager.h"
#include "flow/Loader.h"
#include "platform/data/TemplateLoader.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DataDirectory.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using hh::test::FlowFixture;

class Levels : public FlowFixture {
protected:
    // The profile is spawned first because the loader takes its level from it while it is being
    // created.
    LevelLoader* SpawnLoader(int templates = 3) {
        tw.Spawn(ProfileJson());
        return tw.Spawn(LoaderJson(templates))->GetComponent<LevelLoader>();
    }
};

TEST_F(Levels, LoadData_CyclesThroughTheTemplates_AndTakesLevelsBelowOneAsTheFirst) {
    LevelLoader* loader = SpawnLoader(3);
    // The index is the level less one, modulo the number of templates: level 7 gives 6 % 3 = 0, so
    // Level0. Levels below one need their own rule, as -3 would give -4 % 3 = -1 in C++, which is
    // no index.
    const std::pair<int, const char*> table[] = {{1, "Level0"}, {2, "Level1"}, {3, "Level2"}, {4, "Level0"},
                                                 {7, "Level0"}, {0, "Level0"}, {-3, "Level0"}};
    for (auto [level, expected] : table) {
        loader->LoadData(level);
        // A newly built level is appended to the roots, so the last one belongs to this round.
        EXPECT_EQ(tw->roots().back()->name(), expected) << "level " << level;
    }
}

TEST_F(Levels, LoadData_WithNoTemplates_RefusesWithALogLine) {
    // Data cannot leave the list empty (the load refuses it); code still can.
    LevelLoader* loader = SpawnLoader(1);
    loader->levels.clear();
    // Counted after the loader has built its own first level, so that only the call below could
    // change the number.
    size_t roots = tw->roots().size();
    loader->LoadData(3);
    EXPECT_EQ(tw->roots().size(), roots);
    EXPECT_TRUE(tw.log().Contains("LevelLoader: no level templates are set; level 3 is not built"));
}

// The profile says level 3; a run that asks for level 2 plays that instead.
class LevelsOfProfile3 : public Levels, public ::testing::WithParamInterface<std::optional<int>> {};

TEST_P(LevelsOfProfile3, Creation_BuildsTheProfilesLevel_OrTheOneTheRunAsksFor) {
    const std::optional<int> asked = GetParam();
    // The override has to be in place before the loader is spawned, since the level is chosen at
    // creation. The profile's level is likewise set between the two spawns.
    if (asked)
        ApplyLevelOverride(*asked);
    tw.Spawn(ProfileJson());
    UserDataManager::I()->m_userDataSave.m_levelGame = 3;
    tw.Spawn(LoaderJson(3));
    EXPECT_EQ(LevelsBuilt(), std::vector<std::string>{asked ? "Level1" : "Level2"});
    EXPECT_EQ(LevelLoader::Instance->levelPlaying, asked.value_or(3));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelsOfProfile3,
                         ::testing::Values(std::optional<int>(), std::optional<int>(2)));

TEST_F(Levels, LevelUp_SavesTheNextLevel_UntilTheLastTemplate) {
    LevelLoader* loader = SpawnLoader(3);
    // An existing file with other content makes the save go through replacement, not just
    // creation.
    ASSERT_TRUE(hh::AtomicFile::Write(env.levelFile(), "older"));
    loader->LevelUp();
    EXPECT_EQ(loader->levelPlaying, 2);
    EXPECT_EQ(SaveSystem::LoadLevel()->GetLevel(), 2) << "the older file is replaced";
    EXPECT_FALSE(loader->CompleteAllLevel());

    // Puts the loader on the last of its three templates, where LevelUp has nothing further to
    // move to.
    loader->levelPlaying = 3;
    // Removes what the first LevelUp saved, so a file found afterwards could only come from the
    // second call.
    std::filesystem::remove(env.levelFile());
    loader->LevelUp();
    EXPECT_EQ(loader->levelPlaying, 3);
    EXPECT_FALSE(std::filesystem::exists(env.levelFile())) << "nothing is saved past the last template";
    EXPECT_TRUE(loader->CompleteAllLevel());
}

// Builds the expected file by hand, piece by piece, so that the saved format is pinned
// independently of the code that writes it. A change of a single byte fails here.
TEST_F(Levels, SaveLevel_WritesTheLevelDataRecordByteForByte) {
    SaveSystem::SaveLevel(2);
    hh::Result<std::string> bytes = hh::AtomicFile::Read(env.levelFile());
    ASSERT_TRUE(bytes);
    const std::string lib = SaveSystem::kLibraryName;
    ASSERT_LT(lib.size(), 128u) << "one length byte below";
    std::string expected;
    // Appends the lowest byte first: 2 becomes 02 00 00 00 and -1 becomes four ff bytes. The cast
    // to unsigned keeps the shift of a negative number well defined.
    auto i32 = [&](int32_t v) {
        for (int k = 0; k < 4; ++k)
            expected += static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xff);
    };
    // Writes the length as one byte ahead of the text, so "LevelData" starts with 09. This holds
    // only for strings shorter than 128, which is why the library name is checked first.
    auto str = [&](const std::string& s) {
        expected += static_cast<char>(s.size());
        expected += s;
    };
    // Appended as a char on purpose: the same zero as a string literal would count as empty and
    // add nothing.
    expected += '\x00'; // SerializationHeaderRecord
    i32(1);
    i32(-1);
    i32(1);
    i32(0);
    expected += '\x0c'; // BinaryLibrary
    i32(2);
    str(lib);
    expected += '\x05'; // ClassWithMembersAndTypes
    i32(1);
    str("LevelData");
    i32(1);
    str("LevelPlaying");
    expected += '\x00'; // BinaryType Primitive
    expected += '\x08'; // PrimitiveType Int32
    // This 2 repeats the id given in the BinaryLibrary record above and ties the class to that
    // library. The next 2 is the level passed to SaveLevel; that they are equal is chance.
    i32(2);             // library id
    i32(2);             // the member value
    expected += '\x0b'; // MessageEnd
    EXPECT_EQ(*bytes, expected);
}

TEST_F(Levels, LoadLevel_WithoutAFile_LogsThePathThenNotFound) {
    // The lines are compared as a whole list below, so anything logged during set-up has to go
    // first.
    tw.log().Clear();
    EXPECT_FALSE(SaveSystem::LoadLevel());
    const std::string path = env.levelFile();
    EXPECT_EQ(tw.log().Lines(), (std::vector<std::string>{path, "Save file not found in " + path}));
    // A file that exists but cannot be read as a level gives the same empty result as a missing
    // one.
    ASSERT_TRUE(hh::AtomicFile::Write(path, "not a level file"));
    EXPECT_FALSE(SaveSystem::LoadLevel());
}

TEST_F(Levels, SaveLevel_FailedWrite_IsLogged) {
    // A regular file stands where a folder would be needed, so nothing can be created beneath it
    // and the write has to fail.
    std::ofstream(env.dir + "/plain-file") << "x";
    hh::DataDirectory::SetCurrent(env.dir + "/plain-file/sub");
    SaveSystem::SaveLevel(4);
    bool logged = false;
    // Only the start of the line is compared, which leaves the rest of the message free to vary.
    for (const std::string& l : tw.log().Lines())
        logged |=
            l.rfind("SaveSystem: level 4 was not saved to " + env.dir + "/plain-file/sub/Level.fun", 0) == 0;
    EXPECT_TRUE(logged);
    hh::DataDirectory::SetCurrent(env.dir);
}

// The second loader follows the registered loader's levelPlaying, not the profile: it builds
// Level2 for level 3, where the profile's level 1 would have given another Level0. It builds first
// and is then marked destroyed, and the registration stays with the first loader after the frame
// has run.
TEST_F(Levels, SecondLoader_BuildsTheRegisteredLoadersLevel_AndRemovesItself) {
    LevelLoader* first = SpawnLoader(3);
    first->levelPlaying = 3; // as after two wins; the profile still says 1
    hh::GameObject* second = tw.Spawn(LoaderJson(3));
    EXPECT_EQ(LevelsBuilt(), (std::vector<std::string>{"Level0", "Level2"}));
    EXPECT_TRUE(second->GetComponent<LevelLoader>()->isDestroyed());
    tw.Step();
    EXPECT_EQ(LevelLoader::Instance.get(), first);
}

TEST_F(Levels, ReloadAfterAWin_BuildsTheSurvivingLoadersLevel_OrElseTheProfiles) {
    for (bool loaderSurvives : {true, false}) {
        SCOPED_TRACE(loaderSurvives);
        // A fresh environment and world for each round, declared in this order so that the world
        // is destroyed before the environment it uses.
        hh::test::GameTestEnv env2;
        hh::test::TestWorld w{1, LevelsAssets()};
        // Runs on every scene load, so the reload spawns all three objects again. When the old
        // loader survives, the new one meets it and goes through the second-loader path.
        w->SetSceneLoader([&](hh::World&, const std::string&) {
            w.Spawn(ProfileJson());
            w.Spawn(LoaderJson(3, !loaderSurvives));
            w.Spawn(GameManagerJson());
            return true;
        });
        ASSERT_TRUE(w->LoadSceneNow("Play"));
        w.Step();
        GameManager::I->OnWin();
        hh::FindObjectOfType<Loader>()->LoadActiveScene();
        w.Step(2);
        // Level 1 is won and raised to 2, so exactly one level root, Level1, must be left; the
        // Level0 of the old scene has to be gone.
        std::vector<std::string> built;
        for (hh::GameObject* r : w->roots())
            if (r->name().rfind("Level", 0) == 0)
                built.push_back(r->name());
        // The surviving loader builds its own raised level; a new one the profile's, which the
        // win raised too.
        EXPECT_EQ(built, std::vector<std::string>{"Level1"});
        EXPECT_FALSE(GameManager::I->IsGameWin()) << "the new scene's manager starts from its data";
    }
}

// An id is a zero-based position in the list, and the template is returned only if its root
// carries the requested type. Id 0 therefore gives nothing for Loader, while id 1 is past the end
// and is logged.
TEST_F(Levels, LevelManager_FindsTemplatesByIdAndRootType) {
    hh::LoadErrors errors;
    auto withEvents =
        hh::TemplateLoader::Parse(hh::Json::parse(R"({"name": "L", "components": [{"type": "GameEvents"}]})"),
                                  "test", false, &tw.assets(), errors);
    ASSERT_TRUE(withEvents);
    LevelManager* lm = tw->CreateGameObject("LM")->AddComponent<LevelManager>();
    lm->m_listLevel.push_back({{withEvents.get()}});
    EXPECT_EQ(lm->GetLevelByID<GameEvents>(0), withEvents.get());
    EXPECT_EQ(lm->GetLevelByID<Loader>(0), nullptr);
    EXPECT_EQ(lm->GetLevelByID<GameEvents>(1), nullptr);
    EXPECT_TRUE(tw.log().Contains("LevelManager: no level with id 1"));

    LevelFactory* factory = tw->CreateGameObject("F")->AddComponent<LevelFactory>();
    lm->m_levelFactory = factory;
    // From here the manager reads the factory's list in place of its own. That list is still
    // empty, so the template added earlier is no longer found until it is pushed into the factory.
    lm->GetlevelFatory();
    EXPECT_TRUE(lm->m_listLevel.empty());
    EXPECT_EQ(lm->GetLevelByID<GameEvents>(0), nullptr);
    factory->m_listLevel.push_back({{withEvents.get()}});
    EXPECT_EQ(lm->GetLevelByID<GameEvents>(0), withEvents.get()) << "the lists are shared from then on";
}

} // namespace
