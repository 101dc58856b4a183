// The requirement panel's icons are pictures of the furniture itself: drawn from each model on a
// transparent background, not flat squares of colour.
#include "platform/gl/StbApi.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace {

TEST(FurnitureIcon, EveryRecordsIconIsAShadedPictureOnATransparentBackground) {
    const std::string assets = HH_ASSETS_DIR;
    int checked = 0;
    for (const auto& e : std::filesystem::directory_iterator(assets + "/furniture")) {
        nlohmann::json record = nlohmann::json::parse(std::ifstream(e.path()));
        const std::string icon = record["icon"]["sprite"].get<std::string>();
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load((assets + "/sprites/" + icon + ".png").c_str(), &w, &h, &n, 4);
        ASSERT_NE(px, nullptr) << icon;
        // Four channels were asked for, so a pixel takes four bytes whatever the file holds, and
        // its alpha is the fourth of them.
        auto alpha = [&](int x, int y) { return px[(y * w + x) * 4 + 3]; };
        // The bytes add up as ints, so the sum is 0 only when the four corners are each fully
        // transparent.
        EXPECT_EQ(alpha(0, 0) + alpha(w - 1, 0) + alpha(0, h - 1) + alpha(w - 1, h - 1), 0) << icon;
        int opaque = 0;
        std::set<int> shades;
        for (int i = 0; i < w * h; ++i)
            if (px[i * 4 + 3] == 255) {
                ++opaque;
                // Packs a colour into one int, so the set counts distinct colours: (255, 128, 0)
                // becomes 16744448. Half-transparent edge pixels are left out.
                shades.insert(px[i * 4] << 16 | px[i * 4 + 1] << 8 | px[i * 4 + 2]);
            }
        EXPECT_GE(w, 96) << icon << " is large enough for a 1440-pixel-wide screen";
        // A 96 by 96 icon has 9216 pixels, so it needs more than 1152 opaque ones and fewer than
        // 8294.
        EXPECT_GT(opaque, w * h / 8) << icon << " shows something";
        EXPECT_LT(opaque, w * h * 9 / 10) << icon << " has an outline, not a filled square";
        EXPECT_GT(shades.size(), 40u) << icon << " is lit and shaded like the model";
        stbi_image_free(px);
        ++checked;
    }
    // Without this, an empty folder would pass.
    EXPECT_GE(checked, 14);
}

} // namespace
