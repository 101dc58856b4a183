#pragma once

#include "platform/data/Json.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hh::test {

// A copy of the shipped data in a folder of the test's own, whose play scene a test edits and
// then puts through the whole asset check, as `check-assets` does.
class ShippedDataCopy {
public:
    // Copies the shipped assets to `dir` (emptied first) and reads the play scene.
    explicit ShippedDataCopy(std::filesystem::path dir);

    const std::filesystem::path& dir() const { return m_dir; }
    // The play scene as read; edit it, then SaveScene.
    hh::Json scene;
    // The JSON pointer of the scene's component of `type` (the last one listed), or "" if none.
    std::string ComponentPointer(std::string_view type) const;
    void SaveScene() const;
    // Every error the whole check finds in the copy, formatted as the program prints them.
    std::vector<std::string> CheckErrors() const;

private:
    std::filesystem::path m_dir;
};

} // namespace hh::test
