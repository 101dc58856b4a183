#include "profile/HeistReward.h"

#include "flow/GameEvents.h"
#include "flow/GameManager.h"
#include "flow/GameTestEnv.h"
#include "flow/LevelLoader.h"
#include "profile/PlayerProgress.h"
#include "profile/UserDataManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(HeistReward, Score_PaysTheBaseByLevel_AndEachBonusWithItsStar) {
    HeistReward r; // base 10, +5 a level, unseen +15, under par +10
    struct Case {
        int level;
        bool unseen;
        float seconds, par;
        int coins, stars;
    };
    const Case table[] = {
        {1, false, 30, 20, 10, 1}, // won, seen, slow
        {1, true, 30, 20, 25, 2},  // unseen
        {1, false, 20, 20, 20, 2}, // exactly par counts
        {4, true, 12, 20, 50, 3},  // everything, level 4: 10 + 15 + 15 + 10
        {3, true, 5, 0, 35, 2},    // a level without par gives no par star
    };
    for (const Case& c : table) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " unseen " << c.unseen << " " << c.seconds);
        HeistReward::Result got = r.Score(c.level, c.unseen, c.seconds, c.par);
        EXPECT_EQ(got.coins, c.coins);
        EXPECT_EQ(got.stars, c.stars);
    }
}

// A level scene's flow and profile, with a level of par 20 s: the win is scripted, not played.
class Reward : public ::testing::Test {
protected:
    void SetUp() override {
        tw.Spawn(
            R"({"name": "Profile", "components": [{"type": "UserDataManager"}, {"type": "PlayerProgress"}]})");
        tw.Spawn(R"({"name": "Level", "components": [{"type": "LevelInfo", "m_parTime": 20}]})");
        tw.Spawn(R"({"name": "GameManager", "components": [{"type": "GameManager", "m_IsNeedDestroy": true},
                                                           {"type": "HeistReward"}]})");
        tw.Step();
        LevelLoader::Instance = nullptr;
    }
    void PlayFor(double seconds) {
        GameManager::I->SetGameState(GameState::Playing);
        tw.StepSeconds(seconds);
    }

    hh::test::GameTestEnv env;
    hh::test::TestWorld tw;
};

TEST_F(Reward, AWinWhereANeighbourSawTheThief_PaysNoUnseenBonus_AndKeepsTheBestStars) {
    PlayerProgress::I()->RecordStars(1, 3); // an earlier perfect run
    PlayFor(5);
    GameEvents::OnThiefSeen.Invoke();
    tw.StepSeconds(5);
    GameManager::I->OnWin();
    const HeistReward::Result& r = HeistReward::I->last();
    EXPECT_FALSE(r.unseen);
    EXPECT_TRUE(r.underPar);
    EXPECT_EQ(r.stars, 2);
    EXPECT_EQ(r.coins, 20);
    EXPECT_EQ(UserDataManager::I()->m_userDataSave.m_money, 20);
    EXPECT_EQ(PlayerProgress::I()->Stars(1), 3) << "a worse win never lowers the stars";
    // A second win signal (the debug key) pays nothing more.
    GameManager::I->OnWin();
    EXPECT_EQ(UserDataManager::I()->m_userDataSave.m_money, 20);
}

TEST_F(Reward, TheClockStartsWithTheFirstStep_NotWhenTheLevelLoads) {
    tw.StepSeconds(30); // reading the start page
    PlayFor(15);
    GameManager::I->OnWin();
    const HeistReward::Result& r = HeistReward::I->last();
    EXPECT_NEAR(r.seconds, 15.0f, 0.05f);
    EXPECT_TRUE(r.unseen);
    EXPECT_EQ(r.stars, 3);
    EXPECT_EQ(PlayerProgress::I()->Stars(1), 3);
    EXPECT_EQ(UserDataManager::I()->m_userDataSave.m_money, 35);
}

} // namespace
