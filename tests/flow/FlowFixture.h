#pragma once

#include "flow/GameManager.h"
#include "flow/GameTestEnv.h"
#include "flow/LevelLoader.h"
#include "flow/SaveSystem.h"
#include "profile/LevelOverride.h"
#include "profile/UserDataManager.h"
#include "support/TestWorld.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace hh::test {

// A world over a small assets folder with three level templates, "levels/a", "levels/b" and
// "levels/c", whose roots are named Level0, Level1 and Level2 (each with the debug win key).
class FlowFixture : public ::testing::Test {
protected:
    static std::string LevelsAssets() {
        static const std::string dir = [] {
            std::filesystem::path root =
                std::filesystem::temp_directory_path() / ("hh-flow-assets-" + std::to_string(getpid()));
            std::filesystem::create_directories(root / "levels");
            const char* names[] = {"a", "b", "c"};
            for (int i = 0; i < 3; ++i)
                std::ofstream(root / "levels" / (std::string(names[i]) + ".prefab.json"))
                    << R"({"name": "Level)" << i << R"(", "components": [{"type": "DebugWinKey"}]})";
            return root.string();
        }();
        return dir;
    }

    // The loader part of a scene: profile store, then loader (creation order matters).
    static std::string ProfileJson() {
        return R"({"name": "Profile", "components": [{"type": "UserDataManager"}]})";
    }
    static std::string LoaderJson(int templates = 3, bool needDestroy = true) {
        std::string list;
        const char* names[] = {"a", "b", "c"};
        for (int i = 0; i < templates; ++i)
            list += std::string(i ? ", " : "") + R"({"prefab": "levels/)" + names[i] + "\"}";
        return std::string(
                   R"({"name": "Loader", "components": [{"type": "LevelLoader", "m_IsNeedDestroy": )") +
               (needDestroy ? "true" : "false") + R"(, "levels": [)" + list + "]}, {\"type\": \"Loader\"}]}";
    }
    static std::string GameManagerJson() {
        return R"({"name": "GameManager", "components": [{"type": "GameManager", "m_IsNeedDestroy": true}]})";
    }

    // Names of the level roots present (Level0, Level1, ...), in creation order.
    std::vector<std::string> LevelsBuilt() {
        std::vector<std::string> out;
        for (GameObject* r : tw->roots())
            if (!r->isDestroyed() && r->name().rfind("Level", 0) == 0 && r->name() != "Loader")
                out.push_back(r->name());
        return out;
    }

    GameTestEnv env;
    TestWorld tw{1, LevelsAssets()};
};

} // namespace hh::test
