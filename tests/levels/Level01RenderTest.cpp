// Level 1 drawn offscreen through the shipped scene: the frame is not blank and the home's floor
// shows where the main camera puts it. Skips when neither a display nor SDL's offscreen driver
// can make a GL context.
#include "flow/ShippedGame.h"
#include "loot/PlayerHome.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "profile/LevelOverride.h"
#include "support/GlFrame.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

using hh::test::GlFrame;
constexpr int kW = GlFrame::kW, kH = GlFrame::kH;

TEST(Level01Render, HomeFloorShowsWhereTheCameraPutsIt) {
    GlFrame& frame = GlFrame::Get();
    if (!frame.Available())
        GTEST_SKIP() << "no GL context: " << frame.Why();

    hh::test::ShippedGame game;
    ASSERT_TRUE(game.OpenShippedGame(1, {kW, kH}));
    {
        hh::LogCapture quiet;
        hh::World& world = *game.world;
        ApplyLevelOverride(1);
        ASSERT_TRUE(world.LoadSceneNow(game.settings.startScene));
        for (int i = 0; i < 270; ++i) // past the opaque loading page
            world.Tick(1.0f / 60.0f);

        frame.Render(world);
        const std::vector<uint8_t>& pixels = frame.pixels();

        std::set<uint32_t> colours;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
            colours.insert(static_cast<uint32_t>(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]));
        EXPECT_GT(colours.size(), 20u) << "the frame is blank";

        hh::Camera* cam = hh::Camera::main();
        PlayerHome* home = PlayerHome::I();
        ASSERT_TRUE(cam && home);
        // Points of the 12 x 12 m floor on the thief's side of the home's centre (the camera looks
        // ahead of him, so the half behind him is below the screen): the floor is sandy (red above
        // green above blue), the meadow round it green. Texts of the start page may cover a few.
        int sandy = 0, seen = 0;
        for (float dx : {-5.0f, -2.5f, 2.5f, 5.0f})
            for (float dz : {0.5f, 2.5f, 4.5f}) {
                hh::Vector3 s =
                    cam->WorldToScreenPoint(home->transform().position() + hh::Vector3(dx, 0, dz));
                int x = static_cast<int>(s.x), y = kH - 1 - static_cast<int>(s.y);
                if (s.z <= 0 || x < 0 || x >= kW || y < 0 || y >= kH)
                    continue;
                ++seen;
                const uint8_t* p = &pixels[static_cast<size_t>((y * kW + x) * 4)];
                sandy += p[0] > p[1] && p[1] > p[2] && p[0] > p[2] + 20;
            }
        ASSERT_GT(seen, 6) << "the home is off screen";
        EXPECT_GE(sandy * 3, seen * 2) << sandy << " of " << seen << " floor points look like the floor";
        game.CloseShippedGame(); // while the log is still captured
    }
}

} // namespace
