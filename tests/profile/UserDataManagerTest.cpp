/*
 * Checks how the player's profile is loaded, changed and saved as JSON text in the preferences
 * store. Spawning the manager reads the stored text, updates the daily streak and writes the
 * result back, so a test must set the clock and the stored profile before it spawns one. Later
 * operations change the record in memory and save it, and the tests compare that record with the
 * stored text or with the file on disk. Damaged text, bad item ids, a failing disk and counters at
 * their limits are covered as well.
 */
#include "profile/UserDataManager.h"

#include "flow/GameTestEnv.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DateTime.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/PlayerPrefs.h"
#include "profile/ItemFactory.h"
#include "profile/LevelOverride.h"
#include "support/TestWorld.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

hh::DateTime At(int y, int mo, int d, int h = 12, int mi = 0) {
    return hh::DateTime{y, mo, d, h, mi, 0};
}

class Profile : public ::testing::Test {
protected:
    // The lambda holds its own copy of the date, so the clock stays frozen at that moment after
    // this call returns.
    void SetClock(hh::DateTime now) {
        hh::DateTime::SetClockForTests([now] { return now; });
    }
    // Loading happens during this call, so whatever the manager should find must already be
    // stored.
    UserDataManager* Create() {
        return tw.Spawn(R"({"name": "Profile", "components": [{"type": "UserDataManager"}]})")
            ->GetComponent<UserDataManager>();
    }
    std::string Stored() { return hh::PlayerPrefs::GetString(UserDataManager::KEY_DATA_SAVE); }
    // Writes a stored profile as an earlier run would have left it.
    void StoreProfile(const UserDataSave& d) { UserDataManager::Store(d); }

    // Members are destroyed in reverse order, so with env declared first the world and its manager
    // go away while the environment still exists.
    hh::test::GameTestEnv env;
    hh::test::TestWorld tw;
};

TEST_F(Profile, NoStoredText_GivesTheFreshProfile_StoredWithEveryMemberInOrder) {
    SetClock(At(2026, 12, 23, 9, 15));
    UserDataManager* m = Create();
    // The whole text is compared, so renaming, reordering or adding a member fails here. That
    // matters because the keys are what a later run reads back.
    EXPECT_EQ(
        Stored(),
        R"({"m_levelGame":1,"m_levelExp":0,"m_bestScoreLevel":0,"m_bestScoreEndLess":0,"m_lives":0,)"
        R"("m_diamon":0,"m_money":0,"m_skinPackage":0,"m_darkMode":false,"m_sound":true,"m_music":true,)"
        R"("m_vibrate":true,"m_firstOpen":true,"m_daySave":0,"m_dayLoginConsecutive":0,)"
        R"("m_lastOpenDay":"12/23/2026 9:15:00 AM","m_versionCode":"","m_listItemData":[],"m_listThemes":[]})");
    EXPECT_EQ(m->m_userDataSave.m_daySave, 0);
    EXPECT_EQ(m->currentLevel(), 1);
    // The preferences file on disk holds the same text.
    hh::PreferencesStore reread(env.dir + "/prefs.json");
    // A second store object loads the file itself, which shows that the text reached the disk and
    // not just the memory of the first store.
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetString("DataSave"), Stored());
}

TEST_F(Profile, DailyStreak_CountsOnlyAStartOnTheNextCalendarDay) {
    struct Case {
        const char* what;
        std::string lastOpen;
        hh::DateTime now;
        int daySave, best; // after the start
    };
    // Each case starts with a streak of 3 and a best of 5. A start on the next day gives 4; any
    // other gap, the same day included, gives 0, and the best stays 5. Two minutes across midnight
    // count as a new day because dates are compared, not elapsed hours. Text that does not parse
    // as a date also resets the streak.
    const Case table[] = {
        {"yesterday", At(2026, 3, 9).ToString(), At(2026, 3, 10), 4, 5},
        {"today", At(2026, 3, 10, 7).ToString(), At(2026, 3, 10, 20), 0, 5},
        {"two days ago", At(2026, 3, 8).ToString(), At(2026, 3, 10), 0, 5},
        {"31 Dec to 1 Jan", At(2025, 12, 31).ToString(), At(2026, 1, 1), 4, 5},
        {"23:59 to 00:01", At(2026, 2, 28, 23, 59).ToString(), At(2026, 3, 1, 0, 1), 4, 5},
        {"not a date", "31.12.2025 23:59", At(2026, 1, 1), 0, 5},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        // These locals stand in for the fixture's env and world, so no case sees the profile
        // another one stored.
        hh::test::GameTestEnv e;
        hh::test::TestWorld w;
        UserDataSave before = UserDataManager::FreshProfile();
        before.m_daySave = 3;
        before.m_dayLoginConsecutive = 5;
        before.m_money = 42;
        before.m_lastOpenDay = c.lastOpen;
        UserDataManager::Store(before);
        // The date is copied into the lambda, so the clock does not refer to the loop's table
        // entry.
        hh::DateTime::SetClockForTests([now = c.now] { return now; });
        UserDataManager* m = w.Spawn(R"({"name": "P", "components": [{"type": "UserDataManager"}]})")
                                 ->GetComponent<UserDataManager>();
        EXPECT_EQ(m->m_userDataSave.m_daySave, c.daySave);
        EXPECT_EQ(m->m_userDataSave.m_dayLoginConsecutive, c.best);
        EXPECT_EQ(m->m_userDataSave.m_lastOpenDay, c.now.ToString());
        EXPECT_EQ(m->m_userDataSave.m_money, 42) << "the rest of the profile is kept";
        EXPECT_EQ(hh::PlayerPrefs::GetString("DataSave"), hh::JsonRecord::ToJson(m->m_userDataSave));
    }
}

TEST_F(Profile, StreakBeyondTheBest_RaisesTheBest) {
    UserDataSave before = UserDataManager::FreshProfile();
    before.m_daySave = 5;
    before.m_dayLoginConsecutive = 5;
    before.m_lastOpenDay = At(2026, 3, 9).ToString();
    StoreProfile(before);
    SetClock(At(2026, 3, 10));
    UserDataManager* m = Create();
    // The streak goes from 5 to 6 and passes the old best of 5, which follows it.
    EXPECT_EQ(m->m_userDataSave.m_daySave, 6);
    EXPECT_EQ(m->m_userDataSave.m_dayLoginConsecutive, 6);
}

TEST_F(Profile, UnreadableStoredText_IsKeptAside_AndANewProfileStarts) {
    // Three ways to be unreadable: JSON that breaks off, a member of the wrong type, and valid
    // JSON that is not an object.
    for (const char* bad : {"{\"m_levelGame\": 7, ", R"({"m_levelGame":"seven"})", "[1,2]"}) {
        SCOPED_TRACE(bad);
        hh::test::GameTestEnv e;
        hh::test::TestWorld w;
        // The name for the kept copy is already taken, so the new text has to go under the suffix
        // -1 instead of replacing the older one.
        hh::PlayerPrefs::SetString("DataSave.unreadable", "an older unreadable text");
        hh::PlayerPrefs::SetString("DataSave", bad);
        UserDataManager* m = w.Spawn(R"({"name": "P", "components": [{"type": "UserDataManager"}]})")
                                 ->GetComponent<UserDataManager>();
        EXPECT_EQ(m->m_userDataSave.m_levelGame, 1);
        EXPECT_EQ(hh::PlayerPrefs::GetString("DataSave.unreadable"), "an older unreadable text");
        EXPECT_EQ(hh::PlayerPrefs::GetString("DataSave.unreadable-1"), bad);
        int lines = 0;
        // Searching backwards from position 0 can match only at the start of the line, so this
        // counts lines that begin with the message.
        for (const std::string& l : w.log().Lines())
            lines += l.rfind("UserDataManager: the stored profile cannot be read", 0) == 0;
        EXPECT_EQ(lines, 1);
        // Kept on disk too, not only in memory.
        hh::PreferencesStore reread(e.dir + "/prefs.json");
        ASSERT_TRUE(reread.Load());
        EXPECT_EQ(reread.GetString("DataSave.unreadable-1"), bad);
    }
}

TEST_F(Profile, Operations_ChangeTheRecord_AndEachSaves) {
    UserDataManager* m = Create();
    // This refers to the live record, so assignments through it skip the manager and are not saved
    // until some operation saves.
    UserDataSave& d = m->m_userDataSave;
    d.m_levelGame = 7;
    // The level can only be raised this way: 5 is below 7 and is ignored, while 9 is taken.
    m->SetBestLevel(5);
    EXPECT_EQ(d.m_levelGame, 7);
    m->SetBestLevel(9);
    EXPECT_EQ(d.m_levelGame, 9);
    m->LevelUp();
    EXPECT_EQ(d.m_levelGame, 10);
    EXPECT_EQ(m->currentLevel(), 10);
    m->AddMoney(25);
    m->AddMoney(-5);
    EXPECT_EQ(d.m_money, 20);
    m->SetBestScoreLevel(30);
    // The lower score 10 arrives after 30 and must not replace it.
    m->SetBestScoreLevel(10);
    m->SetBestScoreEndless(4);
    EXPECT_EQ(d.m_bestScoreLevel, 30);
    EXPECT_EQ(d.m_bestScoreEndLess, 4);
    d.m_daySave = 2;
    d.m_dayLoginConsecutive = 2;
    // Streak and best are equal, so the best stays 2. The values assigned directly above still
    // have to appear in the stored text compared next.
    m->SetDayConsecutive();
    EXPECT_EQ(d.m_dayLoginConsecutive, 2);
    EXPECT_EQ(Stored(), hh::JsonRecord::ToJson(d));

    m->ClearData();
    EXPECT_FALSE(hh::PlayerPrefs::HasKey("DataSave"));
    // A new manager in another world finds no key and starts from the fresh profile.
    hh::test::TestWorld w;
    UserDataManager* again = w.Spawn(R"({"name": "P", "components": [{"type": "UserDataManager"}]})")
                                 ->GetComponent<UserDataManager>();
    EXPECT_EQ(again->m_userDataSave.m_levelGame, 1);
    EXPECT_EQ(again->m_userDataSave.m_money, 0);
}

TEST_F(Profile, Items_ListSetCurrentAndUnlock_AndBadIdsChangeNothing) {
    ItemFactory* items = tw->CreateGameObject("Items")->AddComponent<ItemFactory>();
    auto config = [](ItemType t, UnlockType u, bool current) {
        ItemConfig c;
        c.m_itemType = t;
        c.m_unlockType = u;
        c.m_isCurrent = current;
        return c;
    };
    // Two brushes and one chisel, so that a change of current item can be seen both within a kind
    // and across kinds.
    items->m_itemConfigs = {config(ItemType::Brush, UnlockType::None, true),
                            config(ItemType::Brush, UnlockType::Money, false),
                            config(ItemType::Chisel, UnlockType::None, true)};
    UserDataManager* m = Create();
    std::vector<ItemData> list = m->ListItem();
    ASSERT_EQ(list.size(), 3u);
    // An entry with UnlockType::None starts unlocked and known, while the one with
    // UnlockType::Money starts locked and unknown.
    EXPECT_TRUE(list[0].m_isUnlock && list[0].m_isUserKnew && list[0].m_isCurrent);
    EXPECT_FALSE(list[1].m_isUnlock || list[1].m_isUserKnew || list[1].m_isCurrent);
    EXPECT_TRUE(m->m_userDataSave.m_listItemData.empty()) << "ListItem stores nothing";

    m->SetCurrentItem(0); // a fresh profile has no item entries
    m->UnlockItem(0);
    EXPECT_TRUE(tw.log().Contains("UserDataManager: SetCurrentItem(0) names no item; nothing changes"));
    EXPECT_TRUE(tw.log().Contains("UserDataManager: UnlockItem(0) names no item; nothing changes"));

    // ListItem hands back a separate list, so the test puts it into the record itself; without
    // this every id would be out of range.
    m->m_userDataSave.m_listItemData = list;
    // An item can become current while it is still locked; the unlock is a separate call further
    // down.
    m->SetCurrentItem(1);
    const std::vector<ItemData>& data = m->m_userDataSave.m_listItemData;
    EXPECT_FALSE(data[0].m_isCurrent) << "same kind: no longer current";
    EXPECT_TRUE(data[1].m_isCurrent && data[1].m_isUserKnew);
    EXPECT_TRUE(data[2].m_isCurrent) << "another kind keeps its current item";
    m->UnlockItem(1);
    EXPECT_TRUE(data[1].m_isUnlock);
    EXPECT_EQ(Stored(), hh::JsonRecord::ToJson(m->m_userDataSave));
    const std::string before = Stored();
    // With three entries the valid ids are 0 to 2, so 3 is the first one past the end. Neither
    // that, a negative id nor 9 may alter the stored text.
    m->SetCurrentItem(3);
    m->SetCurrentItem(-1);
    m->UnlockItem(9);
    EXPECT_EQ(Stored(), before);
}

TEST_F(Profile, LevelOverride_NeverWritesTheStoredProfile) {
    UserDataSave d = UserDataManager::FreshProfile();
    d.m_levelGame = 3;
    d.m_money = 70;
    StoreProfile(d);
    const std::string before = Stored();
    // The override is held apart from the profile, so the stored text stays the same and a manager
    // created afterwards still loads level 3.
    ApplyLevelOverride(7);
    EXPECT_EQ(LevelOverride(), 7);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(Create()->m_userDataSave.m_levelGame, 3) << "the profile keeps its own level";
    ApplyLevelOverride(0);
    EXPECT_EQ(LevelOverride(), 1) << "below 1 counts as 1";
    AdvanceLevelOverride();
    EXPECT_EQ(LevelOverride(), 2);
    // Advancing when nothing is set must not create an override. Clearing also keeps this one from
    // lasting into tests that run later in the same process.
    ClearLevelOverride();
    AdvanceLevelOverride();
    EXPECT_EQ(LevelOverride(), std::nullopt);
}

} // namespace

namespace {

// Lets files grow to `bytes` at most while it lives: writes past it fail with EFBIG.
class FileSizeLimit {
public:
    // The limit applies to the whole process, so an instance should live just around the write
    // under test.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // By default SIGXFSZ ends the process. Ignoring it lets the write return an error that the
        // code under test can handle.
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = m_old;
        // Just the soft limit is lowered. The hard limit stays, which is what allows an
        // unprivileged process to raise the soft one again in the destructor.
        lower.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    // A copy would restore the limit and the signal handler a second time, possibly while the
    // original still needs them lowered.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldSignal)(int) = SIG_DFL;
};

// The profile's own file cannot be written (here: files may grow no larger than a few bytes,
// which holds even for root). The game goes on with the profile in memory, the last good file
// stays as it was, and the log says why.
TEST_F(Profile, SaveThatCannotBeWritten_KeepsPlayingKeepsTheLastGoodFileAndSaysWhy) {
    UserDataManager* m = Create();
    m->LevelUp();
    // An explicit save makes sure there is a good file at level 2 to compare with later.
    ASSERT_TRUE(env.prefs.Save().ok());
    const std::string goodFile = env.prefs.Path();
    const std::string before = hh::AtomicFile::Read(goodFile).value();
    // The file must be larger than the 16-byte limit, or the next save could fit and nothing would
    // fail.
    ASSERT_GT(before.size(), 16u);

    hh::LogCapture log;
    {
        // The inner scope lifts the limit again before the checks, whose own output might go to a
        // file.
        FileSizeLimit limit(16);
        m->LevelUp(); // saves through the same store, to the same file
    }
    // The fresh profile starts at 1, and two level-ups, one of them unsaved, make 3.
    EXPECT_EQ(m->m_userDataSave.m_levelGame, 3) << "the game goes on with the profile in memory";
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().find("not saved"), std::string::npos) << log.Lines().back();
    EXPECT_EQ(hh::AtomicFile::Read(goodFile).value(), before) << "the last good profile is untouched";
    // Temporary files carry ".tmp-" in their names, so one left beside the profile would show up
    // in this listing.
    for (const auto& entry : std::filesystem::directory_iterator(env.dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << "a failed save leaves no temporary file: " << entry.path();
}

} // namespace

namespace {

TEST_F(Profile, CountersAtTheirLargestStayThere_AndALevelBelowOneIsStoredAsOne) {
    SetClock(At(2026, 3, 10));
    UserDataSave d = UserDataManager::FreshProfile();
    // This is the largest 32-bit int. Adding one would overflow, which is undefined for signed
    // values, so the counters have to stop here.
    d.m_levelGame = 2147483647;
    d.m_daySave = 2147483647;
    d.m_money = 2147483647;
    d.m_lastOpenDay = At(2026, 3, 9).ToString(); // yesterday: the streak goes on
    StoreProfile(d);
    UserDataManager* m = Create();
    EXPECT_EQ(m->m_userDataSave.m_daySave, 2147483647);
    // The best was 0 in the fresh profile and is lifted to the streak's value, so it reaches the
    // maximum too.
    EXPECT_EQ(m->m_userDataSave.m_dayLoginConsecutive, 2147483647);
    m->LevelUp();
    m->AddMoney(5);
    EXPECT_EQ(m->m_userDataSave.m_levelGame, 2147483647);
    EXPECT_EQ(m->m_userDataSave.m_money, 2147483647);
    EXPECT_NE(Stored().find(R"("m_levelGame":2147483647,)"), std::string::npos) << Stored();

    hh::test::GameTestEnv e;
    hh::test::TestWorld w;
    // Values below the valid range can come from stored text. Loading must turn level -5 into 1
    // and write that back, and must not store a negative streak.
    d.m_levelGame = -5;
    d.m_daySave = -3;
    StoreProfile(d);
    m = w.Spawn(R"({"name": "P", "components": [{"type": "UserDataManager"}]})")
            ->GetComponent<UserDataManager>();
    EXPECT_EQ(m->m_userDataSave.m_levelGame, 1);
    EXPECT_NE(Stored().find(R"("m_levelGame":1,)"), std::string::npos) << Stored();
    EXPECT_EQ(Stored().find(R"("m_daySave":-)"), std::string::npos) << Stored();
}

} // namespace
