// The pages and the start page's parts that teach and reward, on the shipped play scene.
#include "flow/ShippedGame.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/store/DateTime.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "profile/LevelOverride.h"
#include "profile/PlayerProgress.h"
#include "profile/UserDataManager.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class ProgressPages : public ::testing::Test, public hh::test::ShippedGame {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenShippedGame());
        hh::DateTime::SetClockForTests([this] { return today; });
    }
    // Stores a profile as an earlier run left it, then loads the play scene at `level`.
    void Load(int level, int money = 0, int profileLevel = 1) {
        UserDataSave profile = UserDataManager::FreshProfile();
        profile.m_money = money;
        profile.m_levelGame = profileLevel;
        UserDataManager::Store(profile);
        if (level != profileLevel)
            ApplyLevelOverride(level);
        ASSERT_TRUE(world->LoadSceneNow(settings.startScene));
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world->Tick(1.0f / 60.0f);
        hh::UiSystem::Of(*world).Layout(*world);
    }
    // Runs until the object at `path` shows, for at most `seconds`.
    bool WaitFor(const std::string& path, double seconds = 10) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (Active(path))
                return true;
            Tick();
        }
        return Active(path);
    }
    void Click(const std::string& path) {
        hh::InputEvent e;
        e.type = hh::InputEvent::Type::Click;
        e.path = path;
        world->input().Queue(e);
        Tick();
    }
    bool Active(const std::string& path) {
        hh::GameObject* go = world->FindByPath(path);
        return go && go->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        hh::GameObject* go = world->FindByPath(path);
        const hh::Text* t = go ? go->GetComponent<hh::Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }

    hh::DateTime today{2027, 1, 4, 10, 0, 0};
};

TEST_F(ProgressPages, TheStartPageShowsTheLevelsOwnHintAndTheProfilesMoney) {
    Load(5, 240, 5);
    ASSERT_TRUE(WaitFor("UIManager/UIStart/ButtonStart"));
    Tick(2);
    EXPECT_EQ(TextAt("TutorialCanvas/Hint"), "A camera sweeps the lane: wait until it looks away");
    EXPECT_EQ(TextAt("UIManager/UIStart/Menu/Money"), "240");
}

} // namespace
