// The pages and the start page's parts that teach and reward, on the shipped play scene.
#include "flow/GameManager.h"
#include "flow/LevelLoader.h"
#include "flow/ShippedGame.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Canvas.h"
#include "platform/render/MeshFilter.h"
#include "platform/store/DateTime.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/MainChar.h"
#include "profile/LevelOverride.h"
#include "profile/PlayerProgress.h"
#include "profile/UserDataManager.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// Each test writes a profile, loads the play scene and then works the pages with queued input, one
// frame for each event. Results are read from the shown text, the live singletons or the stored
// progress. Loading the scene a second time within a test stands for a later start, since the
// stored data stays.
class ProgressPages : public ::testing::Test, public hh::test::ShippedGame {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenShippedGame());
        // Day-based pages read `today` in place of the machine's date. The lambda captures the
        // fixture, so it reads the member's value at the moment of each call.
        hh::DateTime::SetClockForTests([this] { return today; });
    }
    // Stores a profile as an earlier run left it, then loads the play scene at `level`.
    void Load(int level, int money = 0, int profileLevel = 1, int bestStreak = 0) {
        // Starting from a fresh profile means that a field not set here keeps its default,
        // whatever an earlier step stored.
        UserDataSave profile = UserDataManager::FreshProfile();
        profile.m_money = money;
        profile.m_levelGame = profileLevel;
        profile.m_dayLoginConsecutive = bestStreak;
        UserDataManager::Store(profile);
        // An override is set only when the level differs from the profile's. Load(5, 0, 5) plays
        // level 5 through the profile alone, which lets the map test expect no override before a
        // level is tapped.
        if (level != profileLevel)
            ApplyLevelOverride(level);
        ASSERT_TRUE(world->LoadSceneNow(settings.startScene));
    }
    // Waits for the start page and gives it the frames it needs to register its buttons.
    void ToStartPage() {
        ASSERT_TRUE(WaitFor("UIManager/UIStart/ButtonStart"));
        Tick(2);
    }
    // Takes one frame for each event, so a TouchDown and a TouchUp sent in turn fall in separate
    // frames.
    void Touch(hh::InputEvent::Type type, hh::Vector2 at) {
        hh::InputEvent e;
        e.type = type;
        e.position = at;
        world->input().Queue(e);
        Tick();
    }
    int Money() { return UserDataManager::I()->m_userDataSave.m_money; }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world->Tick(1.0f / 60.0f);
        // One layout after the last frame is enough, because callers look at the UI only once Tick
        // has returned.
        hh::UiSystem::Of(*world).Layout(*world);
    }
    // Runs until the object at `path` shows, for at most `seconds`.
    bool WaitFor(const std::string& path, double seconds = 10) {
        // Ten seconds are at most 600 frames. The check comes before the tick, so an object that
        // already shows costs no frame, and the check after the loop covers the last tick.
        for (int i = 0; i < seconds * 60; ++i) {
            if (Active(path))
                return true;
            Tick();
        }
        return Active(path);
    }
    // Addresses the button by its path and leaves the position at its default, so these tests do
    // not depend on where the layout puts it.
    void Click(const std::string& path) {
        hh::InputEvent e;
        e.type = hh::InputEvent::Type::Click;
        e.path = path;
        world->input().Queue(e);
        Tick();
    }
    bool Active(const std::string& path) {
        hh::GameObject* go = world->FindByPath(path);
        // A path that finds nothing counts as inactive, and so does an object under an inactive
        // parent. A false result therefore does not tell hidden from absent.
        return go && go->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        hh::GameObject* go = world->FindByPath(path);
        const hh::Text* t = go ? go->GetComponent<hh::Text>() : nullptr;
        // The fallback names the path, so a failed comparison shows which object had no text.
        return t ? t->text : "<no text at " + path + ">";
    }

    // The daily reward test stores the evening before this date as the last open day.
    hh::DateTime today{2027, 1, 4, 10, 0, 0};
};

TEST_F(ProgressPages, TheStartPageShowsTheLevelsOwnHintAndTheProfilesMoney) {
    Load(5, 240, 5);
    ToStartPage();
    EXPECT_EQ(TextAt("TutorialCanvas/Hint"), "A camera sweeps the lane: wait until it looks away");
    EXPECT_EQ(TextAt("UIManager/UIStart/Menu/Money"), "240");
}

constexpr const char* kStore = "UIManager/UIStore/Panel/";

TEST_F(ProgressPages, Store_BuysOnlyWithEnoughCoins_AndTheThiefWearsWhatWasBought) {
    Load(2, 100, 2);
    ToStartPage();
    Click("UIManager/UIStart/Menu/Extras/ButtonColor");
    ASSERT_TRUE(WaitFor(std::string(kStore) + "Colours/colour-blue"));
    Tick(2);
    EXPECT_EQ(TextAt(std::string(kStore) + "Coins"), "100");

    // Blue costs 120: nothing is paid, owned or worn.
    Click(std::string(kStore) + "Colours/colour-blue");
    EXPECT_EQ(Money(), 100);
    EXPECT_FALSE(PlayerProgress::I()->Owns("colour-blue"));
    // The colour stays unset, so a refused purchase does not put the item on either.
    EXPECT_EQ(PlayerProgress::I()->m_progress.m_colour, "");
    // The shortfall is the price less the purse: 120 - 100 = 20.
    EXPECT_EQ(TextAt(std::string(kStore) + "Message"), "20 more coins needed");

    // Red costs 60: paid, owned, worn by the thief below the page, kept in the stored progress.
    const hh::Mesh* before = MainChar::Instance->transform()
                                 .Find("Body/Torso")
                                 ->gameObject()
                                 .GetComponent<hh::MeshFilter>()
                                 ->sharedMesh()
                                 .get();
    // The purse goes from 100 to 100 - 60 = 40, and both the store and the start page's menu must
    // show it.
    Click(std::string(kStore) + "Colours/colour-red");
    EXPECT_EQ(Money(), 40);
    EXPECT_EQ(TextAt(std::string(kStore) + "Coins"), "40");
    EXPECT_EQ(TextAt("UIManager/UIStart/Menu/Money"), "40");
    EXPECT_EQ(TextAt(std::string(kStore) + "Colours/colour-red/Price"), "In use");
    // Reads the saved copy, not the live object, so this fails if the purchase changes only
    // memory.
    std::optional<ProgressSave> stored = PlayerProgress::ReadStored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->m_colour, "colour-red");
    EXPECT_EQ(stored->m_owned, std::vector<std::string>{"colour-red"});
    hh::MeshFilter* torso =
        MainChar::Instance->transform().Find("Body/Torso")->gameObject().GetComponent<hh::MeshFilter>();
    // Wearing a colour swaps the mesh for another one. `before` serves only for this comparison of
    // addresses and is not read through.
    EXPECT_NE(torso->sharedMesh().get(), before);
    int red = 0;
    // Counts the vertices whose red and green lie within 0.001 of 0.8 and 0.18. One match is
    // enough, as the torso may carry other colours too.
    for (const hh::Color& c : torso->sharedMesh()->colors())
        red += std::fabs(c.r - 0.8f) < 1e-3f && std::fabs(c.g - 0.18f) < 1e-3f;
    EXPECT_GT(red, 0) << "the sweater is red";

    // A second tap on what is worn changes nothing; Classic is free and puts the own look back.
    Click(std::string(kStore) + "Colours/colour-red");
    // Without a check for what is already worn or owned, a second payment of 60 would be tried
    // here.
    EXPECT_EQ(Money(), 40);
    Click(std::string(kStore) + "Colours/colour-classic");
    EXPECT_EQ(PlayerProgress::I()->m_progress.m_colour, "colour-classic");
    int stillRed = 0;
    // The mesh is fetched again through the filter, because the change of colour may have replaced
    // the one counted above.
    for (const hh::Color& c : torso->sharedMesh()->colors())
        stillRed += std::fabs(c.r - 0.8f) < 1e-3f && std::fabs(c.g - 0.18f) < 1e-3f;
    EXPECT_EQ(stillRed, 0);
}

TEST_F(ProgressPages, Store_StreakItemsUnlockWithALongEnoughBestRun) {
    struct Case {
        int bestStreak; // the profile's m_dayLoginConsecutive: days in a row minus one
        bool unlocks;
    };
    // The field holds one less than the days in a row: 1 means two days and stays locked, 2 means
    // three days and just reaches the limit.
    for (const Case& c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.bestStreak);
        // Closing and opening the game gives each case its own start, so the gold owned in one
        // cannot leak into another. The clock is then set as in SetUp.
        CloseShippedGame();
        ASSERT_TRUE(OpenShippedGame());
        hh::DateTime::SetClockForTests([this] { return today; });
        Load(1, 0, 1, c.bestStreak);
        ToStartPage();
        Click("UIManager/UIStart/Menu/Extras/ButtonStore");
        ASSERT_TRUE(WaitFor(std::string(kStore) + "Colours/colour-gold"));
        Tick(2);
        EXPECT_EQ(TextAt(std::string(kStore) + "Colours/colour-gold/Price"), "3 days in a row");
        Click(std::string(kStore) + "Colours/colour-gold");
        EXPECT_EQ(PlayerProgress::I()->Owns("colour-gold"), c.unlocks);
        EXPECT_EQ(PlayerProgress::I()->m_progress.m_colour, c.unlocks ? "colour-gold" : "");
        EXPECT_EQ(TextAt(std::string(kStore) + "Message"),
                  c.unlocks ? "Gold is yours!" : "Play 3 days in a row to unlock");
        // Streak items cost no coins, so an empty purse does not stand in the way of the unlock.
        EXPECT_EQ(Money(), 0);
    }
}

TEST_F(ProgressPages, Map_ReplaysAWonLevel_AndNeverLowersTheProfilesLevel) {
    Load(5, 0, 5);
    ToStartPage();
    Click("UIManager/UIStart/Menu/Extras/ButtonHome");
    const std::string content = "UIManager/UILevelMap/Viewport/Content/";
    ASSERT_TRUE(WaitFor(content + "Level3"));
    Tick(2);
    // With the profile at level 5, levels up to 5 are open and level 6 is the first locked one.
    EXPECT_TRUE(Active(content + "Level6/Lock"));
    EXPECT_FALSE(Active(content + "Level3/Lock"));

    // A locked level does nothing.
    Click(content + "Level6");
    // Load set no override here, so an empty one shows that the tap on the locked level was
    // ignored.
    EXPECT_FALSE(LevelOverride());
    Click(content + "Level3");
    Tick(2); // the scene loads again at the end of the frame
    // The fallback 0 is no expected level, so a missing override fails the comparison and is not
    // dereferenced.
    EXPECT_EQ(LevelOverride().value_or(0), 3);
    ASSERT_TRUE(WaitFor("UIManager/UIStart/ButtonStart"));
    EXPECT_EQ(LevelLoader::Instance->levelPlaying, 3);
    // The replayed level lives in the override alone; the profile keeps the furthest level
    // reached.
    EXPECT_EQ(UserDataManager::I()->m_userDataSave.m_levelGame, 5);

    // Won again, the next-level button moves the replay on without raising the profile.
    Tick(2);
    // The win is reported directly instead of being played, since only what follows it matters
    // here.
    GameManager::I->OnWin();
    ASSERT_TRUE(WaitFor("UIManager/UIComplete/NextLevel"));
    Tick(40);
    Click("UIManager/UIComplete/NextLevel");
    Tick(2);
    EXPECT_EQ(UserDataManager::I()->m_userDataSave.m_levelGame, 5);
    // The override moves from 3 to 4, still below the profile's 5, so the player goes on
    // replaying.
    EXPECT_EQ(LevelOverride().value_or(0), 4);
    ASSERT_TRUE(WaitFor("UIManager/UIStart/ButtonStart"));
    EXPECT_EQ(LevelLoader::Instance->levelPlaying, 4);
}

TEST_F(ProgressPages, DailyReward_ShowsOnTheFirstStartOfADay_PaysOnce_ThenTheStartPage) {
    // The profile is stored by hand because Load would write a fresh one over the day fields.
    UserDataSave profile = UserDataManager::FreshProfile();
    profile.m_lastOpenDay = hh::DateTime{2027, 1, 3, 21, 0, 0}.ToString(); // yesterday: a run of 3 days
    // Counted as days minus one, this is a run of two days up to yesterday, so today's start makes
    // it "Day 3".
    profile.m_daySave = 1;
    // In the same way 4 stands for five days. Today's run of three is shorter, so the best streak
    // stays at 5.
    profile.m_dayLoginConsecutive = 4;
    profile.m_money = 5;
    UserDataManager::Store(profile);
    ProgressSave progress;
    // The last reward was yesterday's, so today's is still due.
    progress.m_lastRewardDay = "2027-01-03";
    PlayerProgress::Store(progress);
    ASSERT_TRUE(world->LoadSceneNow(settings.startScene));

    ASSERT_TRUE(WaitFor("UIManager/UIDailyReward/Card/Collect"));
    Tick(2);
    EXPECT_FALSE(Active("UIManager/UIStart/ButtonStart"));
    // Over the level's hint, which sorts above the other pages.
    auto order = [&](const char* path) { return world->FindByPath(path)->GetComponent<hh::Canvas>()->effectiveSortingOrder(); };
    EXPECT_LT(order("TutorialCanvas"), order("UIManager/UIDailyReward"));
    EXPECT_LT(order("TutorialCanvas"), order("UIManager/UIStore"));
    EXPECT_LT(order("TutorialCanvas"), order("UIManager/UILevelMap"));
    EXPECT_EQ(TextAt("UIManager/UIDailyReward/Card/Day"), "Day 3");
    EXPECT_EQ(TextAt("UIManager/UIDailyReward/Card/Best"), "Best streak: 5 days");
    EXPECT_EQ(TextAt("UIManager/UIDailyReward/Card/Coins"), "+40");
    Click("UIManager/UIDailyReward/Card/Collect");
    // 5 coins in the profile plus the reward of 40.
    EXPECT_EQ(Money(), 45);
    ASSERT_TRUE(WaitFor("UIManager/UIStart/ButtonStart"));
    EXPECT_EQ(TextAt("UIManager/UIStart/Menu/Money"), "45");

    // The same day again: straight to the start page, nothing more paid.
    ASSERT_TRUE(world->LoadSceneNow(settings.startScene));
    ToStartPage();
    EXPECT_FALSE(Active("UIManager/UIDailyReward"));
    EXPECT_EQ(Money(), 45);
}

TEST_F(ProgressPages, FirstTimeCard_NamesANewHazardOncePerProfile_AndGoesOnTheFirstTouch) {
    Load(5, 0, 5); // a camera
    ToStartPage();
    ASSERT_TRUE(Active("UIManager/UICard/Card"));
    EXPECT_EQ(TextAt("UIManager/UICard/Card/Line"), "Camera: never stand in its red spot");
    // Down and up at the same point, with no move between them: a plain tap is enough to dismiss
    // the card.
    Touch(hh::InputEvent::Type::TouchDown, {540, 900});
    Touch(hh::InputEvent::Type::TouchUp, {540, 900});
    Tick(2);
    EXPECT_FALSE(Active("UIManager/UICard/Card"));

    // Seen once is enough: the level again shows no card.
    ASSERT_TRUE(world->LoadSceneNow(settings.startScene));
    ToStartPage();
    // Only the scene is loaded again; the stored data is kept, so the card must have been recorded
    // as seen.
    EXPECT_FALSE(Active("UIManager/UICard/Card"));
}

TEST_F(ProgressPages, LevelOnesDragHand_ShowsAfterPlayUntilTheFirstDrag) {
    Load(1);
    ToStartPage();
    const std::string hand = "UIManager/UIPlay/DragHint/Hand";
    EXPECT_FALSE(Active(hand)) << "not before PLAY";
    Click("UIManager/UIStart/ButtonStart");
    // Half a second of frames after PLAY, before the hand is looked for.
    Tick(30);
    EXPECT_TRUE(Active(hand));
    Touch(hh::InputEvent::Type::TouchDown, {540, 600}); // the first touch starts play...
    Tick(10);
    EXPECT_TRUE(Active(hand)) << "...but a touch that holds still is no drag";
    // Eight moves of one frame each, from x = 560 to 700, take the finger 160 pixels from where it
    // went down.
    for (int x = 560; x <= 700; x += 20)
        Touch(hh::InputEvent::Type::TouchMove, {static_cast<float>(x), 600});
    EXPECT_FALSE(Active(hand));
    Touch(hh::InputEvent::Type::TouchUp, {700, 600});
    Tick(30);
    // Lifting the finger must not bring the hand back, even half a second later.
    EXPECT_FALSE(Active(hand)) << "gone for the rest of the level";
}

} // namespace
