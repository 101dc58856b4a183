#pragma once

#include "flow/GameTestEnv.h"
#include "platform/core/Math.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/World.h"
#include "platform/data/AssetDatabase.h"

#include <cstdint>
#include <memory>

namespace hh::test {

// The shipped game headless, set up as the program sets it up: every type registered, the shipped
// assets current, the project's settings, a world with the engine's modules in the program's
// order, scenes loaded from their files. Nothing is loaded yet: load settings.startScene.
// A fixture derives from it beside ::testing::Test and opens it in SetUp:
//     void SetUp() override { ASSERT_TRUE(OpenShippedGame()); }
class ShippedGame {
public:
    ShippedGame() = default;
    ~ShippedGame() { CloseShippedGame(); }
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    // False (the project did not load) leaves no world. `screen`, in pixels, when not the
    // reference screen.
    bool OpenShippedGame(std::uint64_t seed = 1, Vector2 screen = {});
    // The world goes before the asset database stops being current.
    void CloseShippedGame();

    GameTestEnv env; // first made, last gone
    AssetDatabase db{HH_ASSETS_DIR};
    ProjectSettings settings;
    std::unique_ptr<World> world;
};

} // namespace hh::test
