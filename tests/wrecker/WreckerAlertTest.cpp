// The line at the top of the screen when the wrecker takes a piece out of the home, through
// the shipped wrecker level: it names the piece, fades on its own, and says nothing once the
// level is over (he goes on stealing then).
#include "flow/GameManager.h"
#include "loot/Obstacles.h"
#include "platform/ui/Text.h"
#include "ui/TopAlert.h"
#include "wrecker/Destructor.h"
#include "wrecker/WreckerTheft.h"

#include <cctype>

namespace wrecker {
namespace {

TEST(WreckerAlert, ATheftDuringPlayIsToldAtTheTopAndFades_AfterTheLevelItIsNot) {
    for (bool wonFirst : {false, true}) {
        SCOPED_TRACE(wonFirst ? "after the win" : "during play");
        hudtest::PlaySceneWorld s(kWreckerLevel, {540, 960});
        ASSERT_TRUE(s.loaded);
        RealObstacles* piece = LeaveHomeWithAPiecePlaced(s);
        ASSERT_NE(piece, nullptr);
        if (wonFirst)
            GameManager::I->OnWin();
        Destructor* d = s.world->FindObjectOfType<Destructor>();
        ASSERT_NE(d, nullptr);
        ASSERT_FALSE(s.Active("CombatCanvas/TopAlert"));
        for (int i = 0; i < 60 * 20 && !d->IsHold; ++i)
            s.Tick();
        ASSERT_TRUE(d->IsHold) << "the wrecker never took the piece";
        s.Tick();
        TopAlert* alert = TopAlert::Instance.get();
        ASSERT_NE(alert, nullptr);
        if (wonFirst) {
            EXPECT_FALSE(s.Active("CombatCanvas/TopAlert"));
            continue;
        }
        std::string name = piece->m_Obstacle->m_name;
        for (char& ch : name)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        ASSERT_TRUE(s.Active("CombatCanvas/TopAlert"));
        EXPECT_EQ(s.Find("CombatCanvas/TopAlert")->GetComponent<hh::Text>()->text,
                  "The wrecker took your " + name + "!");
        s.RunUntil(s.world->time().time + alert->m_holdSeconds + alert->m_fadeSeconds + 0.1);
        EXPECT_FALSE(s.Active("CombatCanvas/TopAlert")) << "the line stayed up";
    }
}

TEST(TopAlert, ALineOnScreenGoesWhenTheLevelEnds) {
    hudtest::PlaySceneWorld s(1, {540, 960});
    ASSERT_TRUE(s.loaded);
    s.PressPlay();
    TopAlert::Show("Something happened");
    s.Tick();
    ASSERT_TRUE(s.Active("CombatCanvas/TopAlert"));
    GameManager::I->OnLose();
    s.Tick();
    EXPECT_FALSE(s.Active("CombatCanvas/TopAlert")) << "it sorts above the game-over page";
}

} // namespace
} // namespace wrecker
