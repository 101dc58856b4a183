#pragma once

#include <string>

namespace Utilities {

class USceneManager {
public:
    // Loads the active scene again at the end of the frame; the argument is not used.
    static void ReloadCurrentScene(const std::string& scene);
};

} // namespace Utilities
