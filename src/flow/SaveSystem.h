#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The content of the level file.
class LevelData {
public:
    explicit LevelData(int _level) : LevelPlaying(_level) {}
    int GetLevel() const { return LevelPlaying; }

private:
    int32_t LevelPlaying;
};

// The level file "<data dir>/Level.fun": one MS-NRBF record holding the next level number.
class SaveSystem {
public:
    // Replaces the file atomically; a failed write keeps the old file whole and is logged.
    static void SaveLevel(int _level);
    // Logs the path; none when the file is missing or holds anything but a LevelData.
    static std::optional<LevelData> LoadLevel();

    static std::string Path();
    // How many level files this process failed to write, so that a run can say so at its end.
    static int FailedSaves() { return s_failedSaves; }
    // The library name written into the file (nothing reads it back).
    static constexpr const char* kLibraryName =
        "Heisthold, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

private:
    static inline int s_failedSaves = 0;
};
