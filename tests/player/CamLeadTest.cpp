// The shipped follow camera frames what matters: it looks ahead of the running thief, settles
// back smoothly when he stops, keeps neighbours out from under the HUD and keeps the view over
// the ground at the world's edge. Screen places come from Camera.WorldToScreenPoint.
#include "../ui/PlaySceneWorld.h"
#include "flow/GameManager.h"
#include "neighbours/NeighBors.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "player/CamControll.h"
#include "player/MainChar.h"

#include <cmath>

namespace hudtest {
namespace {

constexpr float kW = 540, kH = 960;

class CamLead : public ::testing::Test {
protected:
    void Open(int level) {
        s.reset(); // one shipped game at a time
        s = std::make_unique<PlaySceneWorld>(level, hh::Vector2{kW, kH});
        s->PressPlay();
        s->Tick(60);
        cam = hh::Camera::main();
        ASSERT_TRUE(cam && MainChar::Instance && CamControll::I);
        band = kH * (1.0f - CamControll::I->m_hudBand);
    }
    hh::Vector3 Thief() const { return cam->WorldToScreenPoint(MainChar::Instance->transform().position()); }
    // One finger down at the middle of the screen, dragged towards (dx, dy), held for `seconds`.
    void Run(hh::Vector2 d, float seconds, bool lift = true) {
        const hh::Vector2 c{kW * 0.5f, kH * 0.5f};
        s->Send(hh::InputEvent::Type::TouchDown, c);
        s->Send(hh::InputEvent::Type::TouchMove, c + d * 100.0f);
        s->Tick(static_cast<int>(seconds * 60));
        if (lift)
            s->Send(hh::InputEvent::Type::TouchUp, c + d * 100.0f);
    }
    // The share of the framed view (the screen below the HUD band) that lies ahead of the
    // thief along screen direction d.
    float AheadShare(hh::Vector2 d) const {
        const hh::Vector3 p = Thief();
        if (d.y < 0)
            return p.y / band;
        if (d.y > 0)
            return (band - p.y) / band;
        return d.x < 0 ? p.x / kW : (kW - p.x) / kW;
    }

    std::unique_ptr<PlaySceneWorld> s;
    hh::Camera* cam = nullptr;
    float band = kH;
};

struct LeadCase {
    int level;
    const char* name;
    hh::Vector2 first; // a run to get away from home first, or zero
    hh::Vector2 dir;   // the run measured
    float seconds;     // how long, short of the ground's edge that would stop the view
};

class CamLeadRuns : public CamLead, public ::testing::WithParamInterface<LeadCase> {};

TEST_P(CamLeadRuns, AtLeastSixtyPercentOfTheViewLiesAheadOfTheRunningThief) {
    const LeadCase& c = GetParam();
    Open(c.level);
    if (c.first != hh::Vector2{})
        Run(c.first, 1.5f);
    Run(c.dir, c.seconds, false);
    EXPECT_GE(AheadShare(c.dir), 0.6f) << "thief at " << Thief().x << ", " << Thief().y << " world "
                                       << MainChar::Instance->transform().position().x << ", "
                                       << MainChar::Instance->transform().position().z << " state "
                                       << static_cast<int>(GameManager::I->m_gameState);
}

INSTANTIATE_TEST_SUITE_P(Levels, CamLeadRuns,
                         ::testing::Values(LeadCase{1, "L1Up", {}, {0, 1}, 0.5f},
                                           LeadCase{5, "L5Up", {}, {0, 1}, 0.8f},
                                           LeadCase{5, "L5DownToHome", {0, 1}, {0, -1}, 1.0f},
                                           LeadCase{5, "L5Left", {0, 1}, {-1, 0}, 1.0f},
                                           LeadCase{5, "L5Right", {0, 1}, {1, 0}, 1.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CamLead, SettlesBackSmoothlyWhenTheThiefStops) {
    Open(5);
    const hh::Vector3 rest = Thief();
    Run({0, 1}, 1.0f);
    s->Tick(120);
    Run({0, -1}, 1.0f); // back where he started
    const hh::Vector3 running = Thief();
    ASSERT_GT(running.y, rest.y + 0.1f * kH) << "the lead moved the view";
    float biggestStep = 0;
    hh::Vector3 last = Thief();
    for (int f = 0; f < 150; ++f) {
        s->Tick();
        const hh::Vector3 now = Thief();
        biggestStep = std::max(biggestStep, std::fabs(now.y - last.y));
        last = now;
    }
    EXPECT_NEAR(last.y, rest.y, 0.02f * kH) << "back at the offset's framing";
    EXPECT_NEAR(last.x, rest.x, 0.02f * kW);
    EXPECT_LT(biggestStep, 0.02f * kH) << "no jump on the way back";
}

// In the first seconds, before the thief moves, every neighbour stands below the HUD.
TEST_F(CamLead, NoNeighbourStandsUnderTheHudAtTheStart) {
    for (int level : {1, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Open(level);
        float hudBottom = kH;
        for (const char* part : {"ProgressFrame", "Require", "PauseButton", "RetryButton", "SettingMenu"})
            hudBottom =
                std::min(hudBottom,
                         PlaySceneWorld::OnScreen(*s->Find(std::string("UIManager/UIPlay/") + part)).min().y);
        ASSERT_LT(hudBottom, kH);
        EXPECT_GE(hudBottom, band - 0.01f * kH) << "the HUD band covers the HUD";
        std::vector<NeighBors*> neighbours = s->world->FindObjectsOfType<NeighBors>();
        ASSERT_FALSE(neighbours.empty());
        for (int f = 0; f < 120; f += 10) {
            for (NeighBors* n : neighbours) {
                const hh::Vector3 head =
                    cam->WorldToScreenPoint(n->transform().position() + hh::Vector3{0, 2, 0});
                if (head.x < 0 || head.x > kW)
                    continue; // off to the side, not under the HUD
                EXPECT_LT(head.y, hudBottom) << n->gameObject().name() << " at frame " << f;
            }
            s->Tick(10);
        }
    }
}

// Driven into the world's edge, the camera stops at the ground's border: at most 15 % of the
// screen shows what lies beyond the ground.
TEST_F(CamLead, AtTheWorldsEdgeAtMostFifteenPercentShowsBeyondTheGround) {
    for (int level : {1, 5}) {
        for (hh::Vector2 d : {hh::Vector2{-1, 0}, hh::Vector2{1, 0}, hh::Vector2{0, -1}, hh::Vector2{0, 1}}) {
            SCOPED_TRACE("level " + std::to_string(level) + " towards " + std::to_string(d.x) + ", " +
                         std::to_string(d.y));
            Open(level);
            Run(d, 4.0f, false); // long enough to reach any edge from home
            s->Tick(60);

            bool found = false;
            hh::Vector3 lo{1e9f, 0, 1e9f}, hi{-1e9f, 0, -1e9f};
            for (hh::Collider* c : s->world->FindObjectsOfType<hh::Collider>())
                if (c->CompareTag("Ground") && !c->isTrigger) {
                    found = true;
                    lo = hh::Vector3::Min(lo, c->bounds().min());
                    hi = hh::Vector3::Max(hi, c->bounds().max());
                }
            ASSERT_TRUE(found);
            const hh::Vector3 eye = cam->transform().position();
            int beyond = 0, samples = 0;
            for (int i = 0; i < 48; ++i)
                for (int j = 0; j < 48; ++j) {
                    const hh::Vector3 px{(i + 0.5f) / 48 * kW, (j + 0.5f) / 48 * kH, 1.0f};
                    const hh::Vector3 ray = cam->ScreenToWorldPoint(px) - eye;
                    ++samples;
                    if (ray.y >= 0) {
                        ++beyond;
                        continue;
                    }
                    const hh::Vector3 g = eye + ray * ((hi.y - eye.y) / ray.y);
                    if (g.x < lo.x || g.x > hi.x || g.z < lo.z || g.z > hi.z)
                        ++beyond;
                }
            EXPECT_LE(static_cast<float>(beyond) / samples, 0.15f + 0.01f) << "sampled on a 48 x 48 grid";
        }
    }
}

} // namespace
} // namespace hudtest
