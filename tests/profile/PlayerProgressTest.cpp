/*
 * Checks that a player's progress (stars, owned and chosen items, seen cards, the daily reward) is
 * kept in a record apart from the profile, so damage or change to it leaves the profile as it was.
 * Tests spawn one object holding both components, change progress through PlayerProgress, and
 * compare the results with the text in PlayerPrefs. Anything to be read at the start has to be
 * stored before that spawn.
 */
#include "profile/PlayerProgress.h"

#include "flow/GameTestEnv.h"
#include "platform/store/DateTime.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/PlayerPrefs.h"
#include "profile/UserDataManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kStore = R"({"name": "Profile", "components": [{"type": "UserDataManager"},
                                                                     {"type": "PlayerProgress"}]})";

// The world is declared after the environment, so it is destroyed first, while the environment
// still stands.
class Progress : public ::testing::Test {
protected:
    Progress() {
        // Both members exist by now, but no component has been spawned, so a new profile gets this
        // date: it reappears as m_lastOpenDay in the expected profile text and as the first day in
        // the daily reward test.
        hh::DateTime::SetClockForTests([] { return hh::DateTime{2027, 1, 4, 9, 0, 0}; });
    }
    PlayerProgress* Create() { return tw.Spawn(kStore)->GetComponent<PlayerProgress>(); }

    hh::test::GameTestEnv env;
    hh::test::TestWorld tw;
};

TEST_F(Progress, DamagedOrMissingProgress_StartsFresh_AndNeverTouchesTheProfile) {
    struct Case {
        const char* what;
        const char* stored; // nullptr: no progress key at all
        bool keptAside;
    };
    // Nothing stored means nothing to keep aside. The other four fail in different ways: not JSON,
    // an array cut off, valid JSON that is no object, and an object whose member has the wrong
    // type.
    const Case table[] = {
        {"missing", nullptr, false},
        {"garbage", "\x01not json{{", true},
        {"cut short", R"({"m_stars":[3,2)", true},
        {"an array", "[1,2,3]", true},
        {"a member of the wrong type", R"({"m_stars":"three"})", true},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        hh::test::GameTestEnv e;
        hh::test::TestWorld w;
        UserDataSave profile = UserDataManager::FreshProfile();
        profile.m_levelGame = 6;
        profile.m_money = 120;
        UserDataManager::Store(profile);
        if (c.stored)
            hh::PlayerPrefs::SetString(PlayerProgress::KEY_PROGRESS, c.stored);

        w.Spawn(kStore);
        UserDataManager* m = UserDataManager::I();
        PlayerProgress* p = PlayerProgress::I();
        ASSERT_TRUE(m && p);
        EXPECT_EQ(m->m_userDataSave.m_levelGame, 6);
        EXPECT_EQ(m->m_userDataSave.m_money, 120);
        EXPECT_TRUE(p->m_progress.m_stars.empty());
        EXPECT_TRUE(p->m_progress.m_owned.empty());
        // The fresh progress is stored at once, so the damaged text is not read again.
        EXPECT_EQ(hh::PlayerPrefs::GetString(PlayerProgress::KEY_PROGRESS),
                  hh::JsonRecord::ToJson(p->m_progress));
        if (c.keptAside)
            EXPECT_EQ(hh::PlayerPrefs::GetString(PlayerProgress::KEY_PROGRESS_UNREADABLE), c.stored);
        else
            EXPECT_FALSE(hh::PlayerPrefs::HasKey(PlayerProgress::KEY_PROGRESS_UNREADABLE));
        // The disk holds the same: the profile as it was, and the damaged text kept.
        hh::PreferencesStore reread(e.dir + "/prefs.json");
        ASSERT_TRUE(reread.Load());
        // The comma after the 6 is part of the search, so a level of 60 would not match.
        EXPECT_NE(reread.GetString("DataSave").find("\"m_levelGame\":6,"), std::string::npos);
        EXPECT_EQ(reread.HasKey(PlayerProgress::KEY_PROGRESS_UNREADABLE), c.keptAside);
    }
}

TEST_F(Progress, ProgressChanges_LeaveTheProfileTextExactlyAsThePartsDefineIt) {
    PlayerProgress* p = Create();
    // Taken after the components have started, so whatever they store on starting is already in it
    // and a difference can only come from the four calls below.
    const std::string before = hh::PlayerPrefs::GetString(UserDataManager::KEY_DATA_SAVE);
    p->RecordStars(3, 2);
    p->Own("colour-red");
    p->ChooseColour("colour-red");
    p->MarkCardSeen("camera");
    EXPECT_EQ(hh::PlayerPrefs::GetString(UserDataManager::KEY_DATA_SAVE), before);
    // The profile record has exactly its own members, in their order, with nothing of progress.
    const std::string names =
        R"("m_levelGame":1,"m_levelExp":0,"m_bestScoreLevel":0,"m_bestScoreEndLess":0,)"
        R"("m_lives":0,"m_diamon":0,"m_money":0,"m_skinPackage":0,"m_darkMode":false,)"
        R"("m_sound":true,"m_music":true,"m_vibrate":true,"m_firstOpen":true,"m_daySave":0,)"
        R"("m_dayLoginConsecutive":0,"m_lastOpenDay":"1/4/2027 9:00:00 AM","m_versionCode":"",)"
        R"("m_listItemData":[],"m_listThemes":[]})";
    EXPECT_EQ(before, "{" + names);
}

TEST_F(Progress, StoredProgress_IsReadBack_AndStarsKeepTheBest) {
    {
        PlayerProgress* p = Create();
        // The result says whether the best was raised: 2 over nothing does, 1 after 2 does not, 3
        // after 2 does.
        EXPECT_TRUE(p->RecordStars(2, 2));
        EXPECT_FALSE(p->RecordStars(2, 1)) << "a worse run keeps the best";
        EXPECT_TRUE(p->RecordStars(2, 3));
        EXPECT_TRUE(p->RecordStars(5, 1));
        EXPECT_FALSE(p->RecordStars(0, 3)) << "no level 0";
        p->Own("floor-wood");
        p->ChooseFloor("floor-wood");
        p->MarkCardSeen("drum");
    }
    // What the next start reads.
    std::optional<ProgressSave> stored = PlayerProgress::ReadStored();
    ASSERT_TRUE(stored);
    PlayerProgress* p = Create();
    // Set by hand, so the checks below read the stored record whatever this second component
    // loaded. Levels 3 and 99 were never recorded and read as 0 stars.
    p->m_progress = *stored;
    EXPECT_EQ(p->Stars(2), 3);
    EXPECT_EQ(p->Stars(5), 1);
    EXPECT_EQ(p->Stars(3), 0);
    EXPECT_EQ(p->Stars(99), 0);
    EXPECT_TRUE(p->Owns("floor-wood"));
    EXPECT_EQ(p->m_progress.m_floor, "floor-wood");
    EXPECT_TRUE(p->HasSeenCard("drum"));
    EXPECT_FALSE(p->HasSeenCard("camera"));
}

TEST_F(Progress, DailyReward_IsDueOnANewCalendarDay_NotOnTheFirstDayOfANewPlayer) {
    PlayerProgress* p = Create();
    // The date decides, not the hours passed: 23:59 on the first day is too early, and two minutes
    // later, at 00:01, the reward is due. Once taken, it is not due again at 18:00 that day.
    EXPECT_FALSE(p->RewardDue({2027, 1, 4, 23, 59, 0}));
    EXPECT_TRUE(p->RewardDue({2027, 1, 5, 0, 1, 0}));
    p->TakeReward({2027, 1, 5, 0, 1, 0});
    EXPECT_FALSE(p->RewardDue({2027, 1, 5, 18, 0, 0}));
}

} // namespace
