// Every shipped level played for a long while by a random "monkey" and by the bot, with the
// bookkeeping of every item, the home and the HUD checked after every frame. HH_SOAK_SECONDS sets
// the game time per level and player (`make soak` runs ten minutes; the default suits CI).
#include "bot/Bot.h"
#include "flow/GameManager.h"
#include "flow/LevelLoader.h"
#include "flow/ShippedGame.h"
#include "loot/MaskObstacles.h"
#include "loot/PlayerHome.h"
#include "loot/RealObstacles.h"
#include "neighbours/NeighBors.h"
#include "neighbours/NeighBorsHome.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "player/BaseCharacter.h"
#include "profile/LevelOverride.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sstream>

namespace {

// Runs one simulated game per level and player, feeding touches from either the random source or
// the bot into a world ticked at 60 frames a second. After the tick that opens each pass of the
// loop, Check compares the items, the home's list, the progress bar and the slot silhouettes with
// each other and returns the first mismatch as text. A finished round is reloaded in the same
// world, and the expected item count is then taken afresh.
double SoakSeconds() {
    const char* s = std::getenv("HH_SOAK_SECONDS");
    // The second test sends a variable that is set but empty to the 20 second default too.
    return s && *s ? std::atof(s) : 20.0;
}

// Random drags, releases, long holds and taps; presses the start button when the start page
// waits. Never the D key.
class Monkey : public hh::InputSource {
public:
    explicit Monkey(uint64_t seed) : m_random(seed) {}
    void Poll(double time, hh::InputState& input) override {
        // At most one event is queued per due time. Polls in between add nothing, which is what
        // makes a held finger or a pause.
        if (time < m_nextAction)
            return;
        // The start button is clicked by its path, not by a random position, so a round gets going
        // without luck. The half second wait keeps the click from being queued again on every
        // frame.
        if (GameManager::I && GameManager::I->IsGameStart()) {
            hh::InputEvent click;
            click.type = hh::InputEvent::Type::Click;
            click.path = "UIManager/UIStart/ButtonStart";
            input.Queue(click);
            m_nextAction = time + 0.5;
            return;
        }
        hh::InputEvent e;
        e.position = {m_random.Range(0.0f, 1080.0f), m_random.Range(0.0f, 1920.0f)};
        int pick = m_random.Range(0, 10);
        // m_down keeps the order of a touch: a down comes first, then any number of moves, then an
        // up. The pick matters only while the finger is down.
        if (!m_down) {
            e.type = hh::InputEvent::Type::TouchDown;
            m_down = true;
            m_nextAction = time + m_random.Range(0.02f, 0.3f);
        } else if (pick < 6) {
            e.type = hh::InputEvent::Type::TouchMove;
            // Picks below 2 may wait up to 3 seconds before the next event, picks 2 to 5 at most
            // half a second.
            m_nextAction = time + m_random.Range(0.02f, pick < 2 ? 3.0f : 0.5f); // sometimes a long hold
        } else {
            e.type = hh::InputEvent::Type::TouchUp;
            m_down = false;
            m_nextAction = time + m_random.Range(0.0f, 1.0f);
        }
        input.Queue(e);
    }

private:
    hh::RandomSource m_random;
    bool m_down = false;
    double m_nextAction = 0;
};

// The walk starts at the parent, so a T on the object itself does not count.
template <class T> bool InParents(const hh::Transform& t) {
    for (const hh::Transform* p = t.parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<T>())
            return true;
    return false;
}

class Soak : public ::testing::TestWithParam<std::tuple<int, bool>>, protected hh::test::ShippedGame {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the body can use the world
    // without checking it.
    void SetUp() override { ASSERT_TRUE(OpenShippedGame(static_cast<uint64_t>(std::get<0>(GetParam())))); }
    void TearDown() override { CloseShippedGame(); }

    // The bookkeeping that must hold after every frame; returns the first fault found.
    std::string Check(size_t& expectedItems) {
        std::vector<RealObstacles*> items = world->FindObjectsOfType<RealObstacles>();
        // Zero means no baseline yet: the first frame that has items sets it, and later frames
        // must match it.
        if (expectedItems == 0)
            expectedItems = items.size();
        if (items.size() != expectedItems)
            return "item count changed from " + std::to_string(expectedItems) + " to " +
                   std::to_string(items.size());
        PlayerHome* home = PlayerHome::I();
        for (RealObstacles* item : items) {
            const hh::Transform& t = item->transform();
            bool carried = InParents<BaseCharacter>(t) || InParents<NeighBors>(t);
            bool placed = item->IsSet;
            // Carried is ruled out first, so an item held by a neighbour somewhere below the home
            // object counts once, as carried.
            bool inHouse = !carried && InParents<NeighBorsHome>(t);
            // Loose at the level's root: dropped by the player (m_atGround), or by the wrecker or
            // a dazed neighbour (not flagged, so no neighbour fetches it).
            bool onFloor = !carried && !t.parent();
            if (item->m_atGround && !onFloor)
                return item->gameObject().name() + " is flagged on the ground but is not lying loose";
            // Exactly one state must hold. An item with IsSet still true under a character gives 1
            // + 1 = 2 and is reported; one parented to something unrelated gives 0 and is reported
            // too.
            int states = int(carried) + int(placed) + int(inHouse) + int(onFloor);
            if (states != 1)
                return item->gameObject().name() + " is in " + std::to_string(states) + " states (carried " +
                       std::to_string(carried) + ", placed " + std::to_string(placed) + ", house " +
                       std::to_string(inHouse) + ", floor " + std::to_string(onFloor) + ")";
            // IsSet and the home's list must agree: a placed item missing from the list gives 0,
            // one entered twice gives 2, and both are faults.
            if (placed && home) {
                int listed = 0;
                for (auto& p : home->m_realObstacles)
                    listed += p.get() == item;
                if (listed != 1)
                    return item->gameObject().name() + " placed but listed " + std::to_string(listed) +
                           " times";
            }
        }
        if (!home)
            return "";
        std::set<int> indices;
        // The insert fails when the index is already in the set, which means two placed items
        // claim one slot. Null entries are skipped.
        for (auto& p : home->m_realObstacles)
            if (p && !indices.insert(p->m_IndexAtHome).second)
                return "slot " + std::to_string(p->m_IndexAtHome) + " is placed twice";
        if (UIManager* ui = UIManager::I(); ui && ui->m_uiPlay && !home->m_Obstacles.empty()) {
            // The bar should aim at filled slots over all slots, so 3 of 4 gives 0.75. It is not
            // judged while no slot is filled.
            float expected =
                static_cast<float>(indices.size()) / static_cast<float>(home->m_Obstacles.size());
            if (std::fabs(ui->m_uiPlay->currentFill() - expected) > 1e-4f && !indices.empty())
                return "progress target " + std::to_string(ui->m_uiPlay->currentFill()) + " for " +
                       std::to_string(expected);
        }
        for (auto& slot : home->m_Obstacles) {
            if (!slot)
                continue;
            bool filled = indices.count(slot->m_IndexAtHome) > 0;
            // A silhouette must be enabled exactly when its slot is empty, so equal values are a
            // fault in either direction.
            for (hh::MeshRenderer* r : slot->GetComponentsInChildren<hh::MeshRenderer>(true))
                if (r->enabled() == filled)
                    return "slot " + std::to_string(slot->m_IndexAtHome) +
                           (filled ? " filled but its silhouette shows"
                                   : " empty but its silhouette is hidden");
        }
        return "";
    }
};

TEST_P(Soak, BookkeepingHoldsAfterEveryFrame) {
    const int level = std::get<0>(GetParam());
    const bool withBot = std::get<1>(GetParam());
    ApplyLevelOverride(level);
    // Each level has its own seed, level 3 for example 3 * 7919 = 23757.
    Monkey monkey(static_cast<uint64_t>(level) * 7919u);
    Bot bot;
    // The cast gives both branches a common type, as pointers to two unrelated subclasses would
    // not convert to each other.
    hh::InputSource* player = withBot ? static_cast<hh::InputSource*>(&bot) : &monkey;
    world->AddInputSource(player);
    hh::LogCapture quiet; // the game's log is long; only faults are reported
    ASSERT_TRUE(world->LoadSceneNow(settings.startScene));
    ASSERT_TRUE(LevelLoader::Instance);
    // Levels count from 1, so level 5 needs a list of at least five.
    if (LevelLoader::Instance->levels.size() < static_cast<size_t>(level))
        GTEST_SKIP() << "the scene has fewer levels";

    size_t expectedItems = 0;
    int ends = 0;
    const double seconds = SoakSeconds();
    while (world->time().time < seconds) {
        world->Tick(1.0f / 60.0f);
        std::string fault = Check(expectedItems);
        ASSERT_EQ(fault, "") << "level " << level << (withBot ? " bot" : " monkey") << " at "
                             << world->time().time << " s";
        if (world->outcome() != hh::RunOutcome::None) {
            // Play the level again from the start, as the try-again button does.
            ++ends;
            // The condition above reads this value, so it goes back to None before the new round
            // starts.
            world->ReportOutcome(hh::RunOutcome::None);
            ApplyLevelOverride(level);
            world->LoadScene(world->activeSceneName());
            world->Tick(1.0f / 60.0f);
            // Cleared after the reload's own tick, which is not checked, so the next pass counts
            // the new round's items.
            expectedItems = 0;
        }
    }
    // Only recorded in the test report: a run in which no round ends still passes.
    RecordProperty("ends", ends);
}

std::string Name(const testing::TestParamInfo<std::tuple<int, bool>>& info) {
    return "Level" + std::to_string(std::get<0>(info.param)) + (std::get<1>(info.param) ? "Bot" : "Monkey");
}

// The upper bound is excluded, so levels 1 to 30 run, each with both players: 60 tests, named like
// Level7Bot.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, Soak, testing::Combine(testing::Range(1, 31), testing::Bool()), Name);

} // namespace
