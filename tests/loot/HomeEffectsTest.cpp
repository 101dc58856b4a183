// The home's feedback: a pop from the slot an item snaps into, confetti once on the win.
#include "flow/GameEvents.h"
#include "flow/GameManager.h"
#include "hazards/HazardWorld.h"
#include "loot/MaskObstacles.h"
#include "loot/SlotPop.h"
#include "loot/WinConfetti.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"

namespace loot {
namespace {

class HomeEffectsTest : public hazards::HazardWorld {};

// Adds up the live particles of the systems found from the given object, so the same count works
// for one slot or for the whole home.
int Particles(hh::GameObject& root) {
    int n = 0;
    for (hh::ParticleSystem* ps : root.GetComponentsInChildren<hh::ParticleSystem>())
        n += ps->particleCount();
    return n;
}

TEST_F(HomeEffectsTest, OnlyTheSlotThatTakesTheItemPops) {
    SpawnServices("Playing");
    hh::GameObject* home = tw->Spawn(R"({"name": "Home", "prefab": "loot/home"})");
    tw->Step();
    std::vector<SlotPop*> pops = home->GetComponentsInChildren<SlotPop>();
    ASSERT_EQ(pops.size(), 3u);
    // The index is read from the slot, not assumed to be 1. The event carries nothing but this
    // number, so a slot can tell only by its own index whether the item is meant for it.
    int index = pops[1]->GetComponent<MaskObstacles>()->m_IndexAtHome;
    GameEvents::OnRealObsDownMethod(index);
    tw->Step();
    EXPECT_EQ(pops[0]->pops() + pops[2]->pops(), 0);
    EXPECT_EQ(pops[1]->pops(), 1);
    EXPECT_GT(Particles(pops[1]->gameObject()), 0);
    EXPECT_EQ(Particles(pops[0]->gameObject()), 0);
    // The sparkles die out on their own.
    tw->StepSeconds(1.0);
    EXPECT_EQ(Particles(pops[1]->gameObject()), 0);
}

TEST_F(HomeEffectsTest, ConfettiIsThrownOnceWhenTheLevelIsWon) {
    GameManager* gm = SpawnServices("Playing");
    hh::GameObject* home = tw->Spawn(R"({"name": "Home", "prefab": "loot/home-row"})");
    WinConfetti* confetti = home->GetComponent<WinConfetti>();
    ASSERT_NE(confetti, nullptr);
    // Half a second of play without a win must leave the home bare; confetti thrown on start or by
    // a timer would fail here.
    tw->StepSeconds(0.5);
    EXPECT_FALSE(confetti->thrown());
    EXPECT_EQ(Particles(*home), 0);
    gm->OnWin();
    tw->Step();
    ASSERT_TRUE(confetti->thrown());
    const int thrown = Particles(*home);
    // Three bursts of count particles are expected, so a count of 20 would give 60.
    EXPECT_EQ(thrown, 3 * confetti->count);
    tw->Step(5);
    // The bound is an upper one because particles may expire during the five steps, while a second
    // burst would push the total above the first.
    EXPECT_LE(Particles(*home), thrown) << "a second handful was thrown";
}

} // namespace
} // namespace loot
