/*
 * Gives one test its own temporary folder and points the process-wide services at it, clearing
 * what an earlier test may have left in the recorders, the events, the level override and the
 * replay. The constructor does the setting up and the destructor detaches the preferences and
 * deletes the folder.
 */
#pragma once

#include "flow/GameEvents.h"
#include "flow/Loader.h"
#include "flow/RegisterGameTypes.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/services/Analytics.h"
#include "platform/services/Haptics.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/DateTime.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PreferencesStore.h"
#include "profile/LevelOverride.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace hh::test {

// What every game test needs besides its world: the game's types, a data folder and a
// preferences store of its own, and the class-wide recorders cleared. Declare it before the
// TestWorld so the world goes first.
class GameTestEnv {
public:
    GameTestEnv() : dir(MakeDir()), prefs(dir + "/prefs.json") {
        RegisterAudioTypes();
        RegisterGameTypes();
        DataDirectory::SetCurrent(dir);
        PlayerPrefs::Use(&prefs);
        Haptics::ClearRecorded();
        Analytics::ResetForTests();
        GameEvents::OnPlayerGoOut.Clear();
        GameEvents::OnRealObsDown.Clear();
        GameEvents::OnThiefSeen.Clear();
        GameEvents::OnLevelWon.Clear();
        ClearLevelOverride();
        Loader::ForgetReplay();
    }
    ~GameTestEnv() {
        ClearLevelOverride();
        Loader::ForgetReplay();
        // The destructor body runs before the members are destroyed, so the pointer to prefs is
        // withdrawn while prefs still exists.
        PlayerPrefs::Use(nullptr);
        DateTime::ResetClock();
        Analytics::ResetForTests();
        // With an error code a failed removal is ignored; the throwing overload would end the
        // program from inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    GameTestEnv(const GameTestEnv&) = delete;
    GameTestEnv& operator=(const GameTestEnv&) = delete;

    std::string levelFile() const { return dir + "/Level.fun"; }

    // Stays declared above prefs: members are built in declaration order, and the path of prefs is
    // made from dir.
    const std::string dir;
    PreferencesStore prefs;

private:
    // The process id keeps parallel test programs apart and the counter separates environments
    // within one process, so two alive at once never share a folder. In process 4242 the first two
    // get hh-game-4242-0 and hh-game-4242-1.
    static std::string MakeDir() {
        static std::atomic<int> n{0};
        std::filesystem::path p = std::filesystem::temp_directory_path() /
                                  ("hh-game-" + std::to_string(getpid()) + "-" + std::to_string(n++));
        std::filesystem::create_directories(p);
        return p.string();
    }
};

} // namespace hh::test
