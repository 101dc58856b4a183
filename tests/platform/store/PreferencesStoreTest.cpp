/*
 * Exercises a key-value store that keeps every value as text in memory, reads it from a JSON file
 * at Load and writes it back at Save, and a static front that forwards to whichever store is
 * installed. Setters change memory alone, so the tests use a second store on the same path to see
 * what reached the disk. Most cases concern damage: bad contents are moved aside and the store
 * starts empty, while a file that can be neither read nor moved makes Load and the later saves
 * fail. The log is captured to check that failures are reported, and that normal starts are quiet.
 */
#include "platform/store/PreferencesStore.h"

#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/PlayerPrefs.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace hh {
namespace {

using test::TempDir;

TEST(PreferencesStore, SaveAndLoad_RoundTripsEveryKind) {
    TempDir dir;
    const std::string path = dir / "prefs.json";
    // The value is itself JSON, so its quotes have to be escaped inside the outer file and
    // restored on reading.
    const std::string profile = "{\"m_levelGame\":3,\"m_lastOpenDay\":\"1/2/2026 3:04:05 PM\"}";
    {
        PreferencesStore store(path);
        ASSERT_TRUE(store.Load().ok());
        store.SetString("DataSave", profile);
        // Holds a two-byte UTF-8 letter, quotes, a backslash and a line end, to show that escaping
        // loses nothing.
        store.SetString("unicode", "caf\xC3\xA9 \"q\" \\ \n");
        store.SetInt("negative", -42);
        store.SetFloat("volume", 0.1f);
        store.SetString("empty", "");
        EXPECT_FALSE(AtomicFile::Exists(path)) << "Set* must not write by itself";
        ASSERT_TRUE(store.Save().ok());
    }
    // The file is one JSON object of strings, numbers included.
    const nlohmann::json file = nlohmann::json::parse(*AtomicFile::Read(path));
    EXPECT_EQ(file["negative"], "-42");
    // The shortest text that reads back as the same float. Printed as a double, 0.1f would give
    // 0.10000000149.
    EXPECT_EQ(file["volume"], "0.1");

    PreferencesStore store(path);
    ASSERT_TRUE(store.Load().ok());
    EXPECT_EQ(store.GetString("DataSave"), profile);
    EXPECT_EQ(store.GetString("unicode"), "caf\xC3\xA9 \"q\" \\ \n");
    EXPECT_EQ(store.GetInt("negative"), -42);
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    // GetString returns the same empty text for an absent key, so only HasKey can show that this
    // one was stored.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.Values().size(), 5u);
}

TEST(PreferencesStore, Getters_FallBackToDefault) {
    PreferencesStore store("");
    store.SetString("text", "abc");
    // The whole text must be a number: "12abc" is not read as 12, and the leading space in " 5" is
    // refused as well. Both give the default, 7.
    store.SetString("number", "12abc");
    store.SetString("spaced", " 5");
    EXPECT_EQ(store.GetString("absent", "dflt"), "dflt");
    EXPECT_EQ(store.GetString("absent"), "");
    EXPECT_EQ(store.GetInt("absent", 7), 7);
    EXPECT_EQ(store.GetInt("text", 7), 7);
    EXPECT_EQ(store.GetInt("number", 7), 7);
    EXPECT_EQ(store.GetInt("spaced", 7), 7);
    EXPECT_EQ(store.GetFloat("text", 1.5f), 1.5f);
    store.SetInt("text", 3); // a Set of another kind replaces the value
    EXPECT_EQ(store.GetInt("text"), 3);
    // The integer is stored as the text "3", which is a valid float too, so the kinds can be mixed
    // on reading.
    EXPECT_EQ(store.GetFloat("text"), 3.0f);
}

TEST(PreferencesStore, DeleteKeyAndDeleteAll_ReachTheFileOnSave) {
    TempDir dir;
    const std::string path = dir / "prefs.json";
    PreferencesStore store(path);
    store.SetString("a", "1");
    store.SetString("b", "2");
    store.DeleteKey("a");
    // Deleting an absent key does nothing and must not disturb the others.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_TRUE(store.Save().ok());
    PreferencesStore reread(path);
    ASSERT_TRUE(reread.Load().ok());
    EXPECT_EQ(reread.Values(), (std::map<std::string, std::string>{{"b", "2"}}));

    reread.DeleteAll();
    ASSERT_TRUE(reread.Save().ok());
    // This store still holds "b" in memory, so it ends up empty only if Load replaces the values
    // instead of adding to them.
    ASSERT_TRUE(store.Load().ok());
    EXPECT_TRUE(store.Values().empty());
}

TEST(PreferencesStore, Load_MissingFileStartsEmptyQuietly) {
    TempDir dir;
    LogCapture log;
    PreferencesStore store(dir / "prefs.json");
    // Set before Load to show that a missing file also clears what was in memory.
    store.SetString("stale", "x");
    ASSERT_TRUE(store.Load().ok());
    EXPECT_TRUE(store.Values().empty());
    EXPECT_TRUE(log.Lines().empty());
    // Loading must not create the file; that is left to Save.
    EXPECT_TRUE(dir.Entries().empty());
}

// The process died between writing the temporary file and renaming it: the last good file is
// what loads, the half-done copy is left as it was, and the next save works.
TEST(PreferencesStore, CrashBeforeTheRenameKeepsTheLastGoodFile) {
    TempDir dir;
    {
        PreferencesStore store(dir / "prefs.json");
        store.SetString("DataSave", "good");
        ASSERT_TRUE(store.Save().ok());
    }
    const std::string stale = dir / "prefs.json.tmp-abc123";
    // The text stops inside a string, so it would fail to parse if it were ever taken for the real
    // file.
    ASSERT_TRUE(AtomicFile::Write(stale, R"({"DataSave": "half-writt)").ok());
    timeval written[2]{}; // two minutes ago: a live save's temporary is never that old unlocked
    ::gettimeofday(&written[0], nullptr);
    written[0].tv_sec -= 120;
    written[1] = written[0];
    // Without the older time the leftover would look like a save in progress and be kept.
    ASSERT_EQ(::utimes(stale.c_str(), written), 0);
    // Names a save of ours never makes are someone else's.
    const std::string others[] = {dir / "prefs.json.tmp-abc1234", dir / "prefs.json.tmp-ab.123",
                                  dir / "prefs.json.corrupt-20261223-091500", dir / "other.json.tmp-abc123"};
    for (const std::string& other : others)
        ASSERT_TRUE(AtomicFile::Write(other, "keep").ok());
    LogCapture log;
    PreferencesStore store(dir / "prefs.json");
    ASSERT_TRUE(store.Load().ok());
    EXPECT_EQ(store.GetString("DataSave"), "good");
    store.SetString("DataSave", "newer");
    ASSERT_TRUE(store.Save().ok());
    PreferencesStore again(dir / "prefs.json");
    ASSERT_TRUE(again.Load().ok());
    EXPECT_EQ(again.GetString("DataSave"), "newer");
    EXPECT_FALSE(AtomicFile::Exists(stale)) << "the dead save's temporary is cleaned at start-up";
    for (const std::string& other : others)
        EXPECT_TRUE(AtomicFile::Exists(other)) << other;
}

TEST(PreferencesStore, Load_UnreadableFileIsMovedAsideAndReported) {
    // One fault condemns the whole file. In the fourth case "DataSave" is fine, yet it is dropped
    // because "level" is a number, and no half-filled store results.
    const char* contents[] = {
        "{\"DataSave\":\"{\\\"m_levelGame\\\":3", // cut off mid-write
        "",                                       // empty file
        "[\"a\",\"b\"]",                          // not an object
        "{\"DataSave\":\"x\",\"level\":3}",       // a value that is not a string
        "{\"a\":\"\xFF\"}",                       // not UTF-8
    };
    for (const char* bad : contents) {
        SCOPED_TRACE(bad);
        TempDir dir;
        const std::string path = dir / "prefs.json";
        ASSERT_TRUE(AtomicFile::Write(path, bad).ok());

        LogCapture log;
        PreferencesStore store(path);
        // Load succeeds here: the damaged bytes are kept under another name, so starting empty and
        // saving later destroys nothing.
        ASSERT_TRUE(store.Load().ok());
        EXPECT_TRUE(store.Values().empty());

        // Exactly one other file, holding the old bytes untouched.
        std::set<std::string> entries = dir.Entries();
        // Must stop the test on failure, because the next line reads the first entry.
        ASSERT_EQ(entries.size(), 1u);
        const std::string aside = dir / *entries.begin();
        EXPECT_EQ(aside.rfind(path + ".corrupt-", 0), 0u) << aside;
        EXPECT_EQ(*AtomicFile::Read(aside), bad);

        ASSERT_EQ(log.Lines().size(), 1u);
        // The space after the path matters: the new name begins with the same path, so without it
        // that name alone would satisfy the check.
        EXPECT_NE(log.Lines()[0].find(path + " "), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(aside), std::string::npos) << log.Lines()[0];

        // Saving afterwards writes a fresh file beside the one moved aside.
        store.SetString("k", "v");
        ASSERT_TRUE(store.Save().ok());
        // The new prefs.json and the file moved aside.
        EXPECT_EQ(dir.Entries().size(), 2u);
        EXPECT_EQ(*AtomicFile::Read(aside), bad);
    }
}

// If an unreadable file cannot even be moved aside, saving would destroy it: refuse instead.
TEST(PreferencesStore, Load_FileThatCannotBeMovedAsideIsNeverOverwritten) {
    TempDir dir;
    const std::string path = dir / "prefs.json";
    // The contents are valid, so it is the permissions alone that make this load fail.
    ASSERT_TRUE(AtomicFile::Write(path, "{\"DataSave\":\"precious\"}").ok());
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // Both modes are needed: the file's stops the reading, and the folder's stops the rename that
    // would move it aside.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);

    const std::string failed = test::RunUnprivileged({dir.Path(), path}, [&]() -> std::string {
        LogCapture log;
        PreferencesStore store(path);
        if (store.Load().ok())
            return "an unreadable file loaded";
        store.SetString("DataSave", "fresh");
        if (store.Save().ok())
            return "the save into a read-only folder succeeded";
        // One line comes from Load and one from Save.
        if (log.Lines().size() != 2u)
            return std::to_string(log.Lines().size()) + " log lines, not one for each failure";
        return "";
    });
    EXPECT_EQ(failed, "");

    // The permissions come back before the check, as the file could not be read otherwise, and
    // nothing could be removed from the folder.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    EXPECT_EQ(*AtomicFile::Read(path), "{\"DataSave\":\"precious\"}");
    EXPECT_EQ(dir.Entries(), (std::set<std::string>{"prefs.json"}));
}

// A FIFO or a folder where the file belongs is neither waited on, moved nor replaced: every save
// is refused, logged and counted.
TEST(PreferencesStore, Load_WhatIsNotARegularFileIsLeftAloneAndSavesAreRefused) {
    for (bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "fifo" : "folder");
        TempDir dir;
        const std::string path = dir / "prefs.json";
        ASSERT_EQ(fifo ? ::mkfifo(path.c_str(), 0644) : ::mkdir(path.c_str(), 0755), 0);
        LogCapture log;
        PreferencesStore store(path);
        const Status loaded = store.Load();
        ASSERT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.error(), "Preferences not saved: " + path + ": is not a regular file");
        store.SetString("DataSave", "fresh");
        EXPECT_FALSE(store.Save().ok());
        // The second save shows that the refusal lasts and is not used up by the first.
        EXPECT_FALSE(store.Save().ok());
        EXPECT_EQ(store.failedSaves(), 2);
        // One line for the load and one for each save, while failedSaves counts just the two
        // saves.
        EXPECT_EQ(log.Lines().size(), 3u);
        struct stat info {};
        ASSERT_EQ(::lstat(path.c_str(), &info), 0);
        EXPECT_EQ(fifo ? S_ISFIFO(info.st_mode) : S_ISDIR(info.st_mode), true);
        EXPECT_EQ(dir.Entries(), (std::set<std::string>{"prefs.json"}));
    }
}

TEST(PreferencesStore, Save_FailureIsLoggedAndReturned) {
    TempDir dir;
    // The folder "gone" does not exist, and saving does not create it.
    const std::string path = dir / "gone/prefs.json";
    PreferencesStore store(path);
    store.SetString("k", "v");
    LogCapture log;
    const Status status = store.Save();
    ASSERT_FALSE(status.ok());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(path), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(store.GetString("k"), "v"); // the values stay for a later try
}

TEST(PlayerPrefs, ForwardsToInstalledStoreElseMemory) {
    // With no store installed, the calls go to one kept in memory. It is static, so it is emptied
    // first in case an earlier test left values there.
    PlayerPrefs::Use(nullptr);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("level", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
    EXPECT_TRUE(PlayerPrefs::Save().ok()); // memory-only: nothing to write, nothing to fail

    TempDir dir;
    PreferencesStore store(dir / "prefs.json");
    PlayerPrefs::Use(&store);
    // Installing a store copies nothing into it: "level" stays behind in the memory store.
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    PlayerPrefs::SetString("DataSave", "{}");
    PlayerPrefs::SetFloat("volume", 0.75f);
    ASSERT_TRUE(PlayerPrefs::Save().ok());
    EXPECT_EQ(store.GetString("DataSave"), "{}");
    // Reads the file through a separate store, which shows that the forwarded Save really wrote
    // it.
    PreferencesStore reread(dir / "prefs.json");
    ASSERT_TRUE(reread.Load().ok());
    EXPECT_EQ(reread.GetFloat("volume"), 0.75f);
    PlayerPrefs::DeleteKey("DataSave");
    EXPECT_FALSE(store.HasKey("DataSave"));

    // The installed store is a local variable, so it must be taken out before the test ends, or
    // later calls would reach a destroyed object.
    PlayerPrefs::Use(nullptr);
    // The memory store was set aside, not cleared, so its value is back.
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
    EXPECT_NE(&PlayerPrefs::Current(), &store);
    PlayerPrefs::DeleteAll();
}

} // namespace
} // namespace hh
