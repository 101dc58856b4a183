/*
 * Checks which changes in a data folder alter its digest: the text or name of a JSON file does,
 * the bytes of an image do not. The steps build on each other in one folder, so each comparison
 * uses the digest taken just before its change.
 */
#include "platform/data/DataDigest.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace hh {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, because opening a stream does not. Writing over an existing
// file replaces its text.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

TEST(DataDigest, ChangesWithTheDataFilesOnly) {
    fs::path dir = fs::path(testing::TempDir()) / "digest-data";
    fs::remove_all(dir);
    Write(dir / "project.json", "{}");
    Write(dir / "levels/01.prefab.json", "{\"name\": \"L1\"}");
    Write(dir / "sprites/icon.png", "png bytes");
    const std::string first = DataDigest(dir.string());
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(DataDigest(dir.string()), first);

    Write(dir / "sprites/icon.png", "other png bytes");
    EXPECT_EQ(DataDigest(dir.string()), first) << "images do not decide how the game plays";

    Write(dir / "levels/01.prefab.json", "{\"name\": \"L2\"}");
    const std::string edited = DataDigest(dir.string());
    EXPECT_NE(edited, first);

    fs::rename(dir / "levels/01.prefab.json", dir / "levels/02.prefab.json");
    EXPECT_NE(DataDigest(dir.string()), edited) << "a file's name counts";

    // A missing folder gives an empty string, which cannot be mistaken for a digest of 16
    // characters.
    EXPECT_EQ(DataDigest((dir / "missing").string()), "");
    fs::remove_all(dir);
}

} // namespace
} // namespace hh
