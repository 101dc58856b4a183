// A sprite's PNG is checked whole when the data is loaded, not by its header alone.
#include "platform/data/LoadErrors.h"
#include "platform/ui/SpriteLoader.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace hh {
namespace {

// A file that can't be opened leaves the string empty, and the ASSERT_GT in the test then stops it
// before any offset is used.
std::string ShippedPng() {
    std::ifstream in(std::string(HH_ASSETS_DIR) + "/sprites/ui/sound-on.png", std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writes the highest byte first, as PNG stores its numbers: 60000 is 0xEA60 and becomes 00 00 EA
// 60.
void Put32(std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = char((v >> (24 - 8 * i)) & 0xff);
}

TEST(SpriteFile, BrokenOrOversizedPicturesAreRefused) {
    const std::string good = ShippedPng();
    ASSERT_GT(good.size(), 60u);
    std::string truncated = good.substr(0, good.size() / 2);
    std::string badCrc = good;
    // The file ends with 12 bytes of IEND, and the 4 before them are the data chunk's checksum, so
    // this hits one of the last four data bytes. XOR with a nonzero value is sure to change it.
    badCrc[good.size() - 20] = char(badCrc[good.size() - 20] ^ 0x55); // inside the last data chunk
    std::string huge = good;
    // Width and height sit at 16 and 20, after the 8-byte signature and the chunk's length and
    // type. The header's checksum is left as it was, yet the expected message names the size, so
    // the size has to be reported first.
    Put32(huge, 16, 60000);
    Put32(huge, 20, 60000);
    std::string empty = good;
    Put32(empty, 16, 0);
    Put32(empty, 20, 0);
    struct Case {
        const char* what;
        const std::string& bytes;
        const char* message;
    };
    const Case cases[] = {
        {"cut in half", truncated, "the file is cut short"},
        {"a damaged chunk", badCrc, "chunk \"IDAT\" has a bad checksum"},
        {"60000x60000", huge, "the picture is 60000x60000 pixels"},
        {"0x0", empty, "the picture is 0x0 pixels"},
    };
    for (const Case& c : cases) {
        LoadErrors errors;
        EXPECT_EQ(SpriteFromPngBytes(c.bytes, "sprites/x.png", errors), nullptr) << c.what;
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors.all()[0].Format().find(std::string("sprites/x.png: /: ") + c.message),
                  std::string::npos)
            << c.what << ": " << errors.all()[0].Format();
    }
    LoadErrors errors;
    std::unique_ptr<Sprite> s = SpriteFromPngBytes(good, "sprites/x.png", errors);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 64);
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace hh
