/*
 * Feeds the asset loader folders with odd files, oversized data and bad settings, and checks the
 * problems it reports. The fixture gives each test its own temporary folder with one small valid
 * scene; a test adds its files with Write and then loads. Problems runs a full load in a new world
 * and returns the formatted errors, while the expansion and settings tests call the loader
 * themselves so they can look at single results.
 */
#include "platform/data/AssetDatabase.h"
#include "platform/data/AssetFile.h"
#include "platform/data/Template.h"
#include "support/TestWorld.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace hh {
namespace {

// Hostile asset folders: each must end in a reported problem, never an exception, a hang or a
// read without end.
class AssetFolder : public ::testing::Test {
protected:
    // The process id and test name keep parallel runs out of each other's folders, and the removal
    // clears what an aborted run left. It must stay safe to call repeatedly, because one test
    // calls it again for each case.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hh-folder-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "prefabs");
        // Problems loads the scene "Play", so this file must exist and be valid, or the cases that
        // expect no problem would fail.
        Write("scenes/Play.scene.json", R"({"name": "Play", "objects": [{"name": "A"}]})");
    }
    // The overload with an error code does not throw, so a failed cleanup cannot end the test run
    // with an exception.
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }

    // Every problem of a full load, formatted.
    std::vector<std::string> Problems() {
        // A new world each time means a new asset database, so errors from an earlier load cannot
        // leak into this list.
        test::TestWorld tw(1, dir.string());
        tw.assets().LoadEverything("Play");
        std::vector<std::string> out;
        for (const LoadError& e : tw.assets().errors().all())
            out.push_back(e.Format());
        return out;
    }

    // Looks for a part of a line, so an expected text may leave out the details before or after
    // it.
    static bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    }

    fs::path dir;
};

TEST_F(AssetFolder, OddEntriesAreReportedNotThrownOrRead) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        // Null means that the load must finish with no problem at all.
        const char* problem;
    };
    // An expected text reads as file, place inside the file, then message. The place is "/" in
    // these rows because the file as a whole is at fault.
    const Case cases[] = {
        {"a link to itself",
         [](const fs::path& d) { fs::create_symlink("self.prefab.json", d / "prefabs/self.prefab.json"); },
         "prefabs/self.prefab.json: /: cannot be read (Too many levels of symbolic links)"},
        {"a FIFO named as a template",
         [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "prefabs/pipe.prefab.json").c_str(), 0600), 0); },
         "prefabs/pipe.prefab.json: /: is not a regular file"},
        {"an endless device behind a link",
         [](const fs::path& d) { fs::create_symlink("/dev/zero", d / "prefabs/zero.prefab.json"); },
         "prefabs/zero.prefab.json: /: is not a regular file"},
        {"a file far larger than any data file",
         [](const fs::path& d) {
             // Growing the file with resize_file makes it one byte larger than the limit without
             // the test having to write all that data.
             std::ofstream(d / "prefabs/huge.prefab.json") << "{}";
             fs::resize_file(d / "prefabs/huge.prefab.json", kMaxAssetFileBytes + 1);
         },
         "prefabs/huge.prefab.json: /: is too large"},
        {"a folder linked into itself",
         [](const fs::path& d) { fs::create_directory_symlink("..", d / "prefabs/up"); }, nullptr},
    };
    for (const Case& c : cases) {
        // GoogleTest calls SetUp and TearDown once per test, so the loop calls them itself to give
        // each case a clean folder. The first SetUp replaces the fixture's own folder, and the
        // final automatic TearDown finds nothing to remove, which is not an error.
        SetUp();
        c.make(dir);
        std::vector<std::string> problems = Problems();
        if (c.problem)
            EXPECT_TRUE(Mentions(problems, c.problem))
                << c.what << ": " << ::testing::PrintToString(problems);
        else
            EXPECT_TRUE(problems.empty()) << c.what << ": " << ::testing::PrintToString(problems);
        TearDown();
    }
}

TEST_F(AssetFolder, AFolderWithoutTheStartSceneIsNotGameData) {
    fs::remove(dir / "scenes/Play.scene.json");
    std::vector<std::string> problems = Problems();
    // The count is asserted because the next check reads the first element.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("project.json: /startScene: no scene \"Play\""), std::string::npos)
        << problems[0];
}

TEST_F(AssetFolder, TemplateExpansionIsBoundedInSizeAndDepth) {
    // Each template instances the one below it twice: 2^24 objects at the top.
    Write("prefabs/t0.prefab.json", R"({"name": "Leaf"})");
    // Template i holds one object plus two copies of template i - 1, which makes 2^(i+1) - 1
    // objects. So t14 has 32767, and t15 with 65535 is the first past the limit of 50000.
    for (int i = 1; i <= 24; ++i)
        Write("prefabs/t" + std::to_string(i) + ".prefab.json",
              R"({"name": "T", "children": [{"prefab": "t)" + std::to_string(i - 1) + R"("}, {"prefab": "t)" +
                  std::to_string(i - 1) + R"("}]})");
    // A chain of templates each holding the next.
    for (int i = 0; i < 200; ++i)
        Write("prefabs/c" + std::to_string(i) + ".prefab.json",
              i == 199 ? std::string(R"({"name": "End"})")
                       : R"({"name": "C", "children": [{"prefab": "c)" + std::to_string(i + 1) + R"("}]})");
    // Fewer templates, each three objects deep, nested past the object depth.
    for (int i = 0; i < 30; ++i)
        Write(
            "prefabs/k" + std::to_string(i) + ".prefab.json",
            i == 29
                ? std::string(R"({"name": "End"})")
                : R"({"name": "K", "children": [{"name": "a", "children": [{"name": "b", "children": [{"prefab": "k)" +
                      std::to_string(i + 1) + R"("}]}]}]})");
    // Children nested far deeper than any designer writes, in one file.
    std::string deep = R"({"name": "D")";
    // Opens 5000 child lists and then closes as many. The brace of the outermost object is closed
    // when the file is written, so the text is valid JSON and its depth is the one thing wrong
    // with it.
    for (int i = 0; i < 5000; ++i)
        deep += R"(, "children": [{"name": "D")";
    for (int i = 0; i < 5000; ++i)
        deep += "}]";
    Write("prefabs/deep.prefab.json", deep + "}");
    // A field value nested deep inside one component.
    Write("prefabs/value.prefab.json",
          R"({"name": "V", "position": )" + std::string(3000, '[') + std::string(3000, ']') + "}");

    test::TestWorld tw(1, dir.string());
    std::string problem;
    // Each load must return null for a different limit. The chain from c0 is 200 templates long
    // against 32 allowed. From k0 there are just 30 templates, but 29 of them add three levels
    // each, so the last object sits at level 29 * 3 + 1 = 88, past 64.
    EXPECT_EQ(tw.assets().LoadTemplate("t24", &problem), nullptr);
    EXPECT_EQ(tw.assets().LoadTemplate("c0", &problem), nullptr);
    EXPECT_EQ(tw.assets().LoadTemplate("k0", &problem), nullptr);
    EXPECT_EQ(tw.assets().LoadTemplate("deep", &problem), nullptr);
    EXPECT_EQ(tw.assets().LoadTemplate("value", &problem), nullptr);
    // The reasons are read from the database's error list, which gathers the errors of all five
    // loads, so the checks below do not depend on their order.
    std::vector<std::string> lines;
    for (const LoadError& e : tw.assets().errors().all())
        lines.push_back(e.Format());
    EXPECT_TRUE(Mentions(lines, "the tree grows past 50000 objects")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Mentions(lines, "templates nest more than 32 deep")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Mentions(lines, "objects nest more than 64 deep")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Mentions(lines, "prefabs/deep.prefab.json: /: values nest"))
        << ::testing::PrintToString(lines);
    EXPECT_TRUE(Mentions(lines, "prefabs/value.prefab.json: /: values nest"))
        << ::testing::PrintToString(lines);
    // What fits is still loaded whole.
    const Template* small = tw.assets().LoadTemplate("t10", &problem);
    ASSERT_NE(small, nullptr) << problem;
    // Ten doublings give 2^11 - 1 = 2047 objects. The failure of t24, which is built on top of
    // t10, must not spoil the smaller template.
    EXPECT_EQ(small->nodes.size(), 2047u);
}

} // namespace
} // namespace hh

namespace hh {
namespace {

// A value outside its range must fail the whole load of the settings; it is neither clamped nor
// replaced by a default.
TEST_F(AssetFolder, ProjectSettingsOutsideTheirRangesAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"fixedDeltaTime": 1e-9})", "project.json: /fixedDeltaTime: must be from 0.001 to 0.1 seconds"},
        {R"({"fixedDeltaTime": 5})", "project.json: /fixedDeltaTime: must be from 0.001 to 0.1 seconds"},
        {R"({"navAgentHeight": 1e9})", "project.json: /navAgentHeight: must be from 0.1 to 10 metres"},
    };
    for (auto [json, message] : cases) {
        Write("project.json", json);
        // The file is overwritten for each case, and a new database reads it, so nothing from the
        // previous case can be reused.
        AssetDatabase db(dir.string());
        Result<ProjectSettings> settings = db.LoadProject();
        ASSERT_FALSE(settings) << json;
        EXPECT_EQ(settings.error(), message);
    }
}

} // namespace
} // namespace hh
