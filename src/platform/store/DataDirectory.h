#pragma once

#include <string>

namespace hh {

// The folder that holds the player's persistent files (preferences, the level file).
class DataDirectory {
public:
    // `overrideDir` when not empty (the --data-dir option), else "$XDG_DATA_HOME/heisthold" when
    // that variable is an absolute path, else "$HOME/.local/share/heisthold". Creates the folder and
    // its parents when missing; a failure is logged and the path returned anyway, so the first
    // write reports it with its errno text.
    static std::string Resolve(const std::string& overrideDir);

    // The directory game code sees as its persistent data path. Resolve("") until set.
    static void SetCurrent(std::string dir);
    static const std::string& Current();
};

} // namespace hh
