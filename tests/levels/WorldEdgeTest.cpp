// Every shipped level keeps the thief and the neighbours on the ground, whatever way the player
// drags: the thief is driven through the shipped scene by touches in eight directions in turn,
// sliding along whatever stops him, and everyone must stay over the ground on every frame.
#include "flow/GameManager.h"
#include "flow/LevelLoader.h"
#include "flow/ShippedGame.h"
#include "neighbours/NeighBors.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "player/MainChar.h"
#include "profile/LevelOverride.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace {

constexpr double kDriveSeconds = 30; // of play, over all eight directions
constexpr int kDirections = 8;

// Presses the start button whenever the start page waits, then holds one finger down at the
// centre of the screen and drags it 300 pixels towards the current direction: east, then on
// round the compass, a new direction every eighth of the drive. The finger lifts only when a
// round ends, so the thief never stops of his own accord.
class Driver : public hh::InputSource {
public:
    void Poll(double time, hh::InputState& input) override {
        GameManager* gm = GameManager::I.get();
        const bool playing = gm && (gm->IsGamePlaying() || gm->IsGamePreparing());
        if (gm && gm->IsGameStart() && time >= m_nextClick) {
            hh::InputEvent click;
            click.type = hh::InputEvent::Type::Click;
            click.path = "UIManager/UIStart/ButtonStart";
            input.Queue(click);
            m_nextClick = time + 0.5;
        }
        if (!playing) {
            // A round ended: lift the finger, so the next one starts with a fresh touch.
            if (m_down) {
                hh::InputEvent up;
                up.type = hh::InputEvent::Type::TouchUp;
                input.Queue(up);
            }
            m_down = false;
            m_lastTime = -1;
            return;
        }
        if (m_lastTime >= 0)
            driven += time - m_lastTime;
        m_lastTime = time;
        hh::InputEvent e;
        e.position = kCentre;
        if (!m_down) {
            e.type = hh::InputEvent::Type::TouchDown;
            input.Queue(e);
            m_down = true;
            m_heading = -1;
            return;
        }
        const int heading = direction();
        if (heading == m_heading)
            return;
        m_heading = heading;
        const float a = static_cast<float>(heading) * 2.0f * 3.14159265f / kDirections;
        e.type = hh::InputEvent::Type::TouchMove;
        e.position = kCentre + hh::Vector2{std::cos(a), std::sin(a)} * 300.0f;
        input.Queue(e);
    }
    int direction() const {
        return std::min(kDirections - 1, static_cast<int>(driven / (kDriveSeconds / kDirections)));
    }

    double driven = 0; // seconds of play with the finger down

private:
    static constexpr hh::Vector2 kCentre{540, 960};
    bool m_down = false;
    int m_heading = -1;
    double m_lastTime = -1;
    double m_nextClick = 0;
};

class WorldEdge : public ::testing::TestWithParam<int>, protected hh::test::ShippedGame {
protected:
    void SetUp() override {
        ASSERT_TRUE(OpenShippedGame());
        groundMask = 1 << settings.NameToLayer("Ground");
    }
    void TearDown() override { CloseShippedGame(); }

    // Something tagged Ground lies straight below `p`.
    bool OverGround(hh::Vector3 p) const {
        hh::RaycastHit hit;
        return hh::Physics::Raycast(p + hh::Vector3{0, 2, 0}, hh::Vector3{0, -1, 0}, hit, 10, groundMask) &&
               hit.collider && hit.collider->CompareTag("Ground");
    }

    // How far `p` lies inside the ground's edge, on the nearer axis.
    float InsideEdge(hh::Vector3 p) const {
        float inside = 1e9f;
        for (hh::Collider* c : world->FindObjectsOfType<hh::Collider>()) {
            if (!c->CompareTag("Ground") || c->isTrigger)
                continue;
            const hh::Bounds b = c->bounds();
            inside = std::min({inside, p.x - b.min().x, b.max().x - p.x, p.z - b.min().z, b.max().z - p.z});
        }
        return inside;
    }

    int groundMask = 0;
};

TEST_P(WorldEdge, ThiefAndNeighboursStayOnTheGroundWhereverTheThiefRuns) {
    const int level = GetParam();
    ApplyLevelOverride(level);
    Driver driver;
    world->AddInputSource(&driver);
    hh::LogCapture quiet;
    ASSERT_TRUE(world->LoadSceneNow(settings.startScene));
    ASSERT_TRUE(LevelLoader::Instance);
    if (LevelLoader::Instance->levels.size() < static_cast<size_t>(level))
        GTEST_SKIP() << "the scene has fewer levels";

    // Per direction: how close to the ground's edge the thief came.
    std::vector<float> closest(kDirections, 1e9f);
    const double limit = kDriveSeconds * 4; // game time, in case rounds keep ending early
    while (driver.driven < kDriveSeconds && world->time().time < limit) {
        world->Tick(1.0f / 60.0f);
        if (MainChar* thief = MainChar::Instance.get()) {
            const hh::Vector3 p = thief->transform().position();
            ASSERT_TRUE(OverGround(p))
                << "level " << level << ": the thief left the ground at (" << p.x << ", " << p.z
                << ") heading " << driver.direction() << " after " << driver.driven << " s";
            float& c = closest[static_cast<size_t>(driver.direction())];
            c = std::min(c, InsideEdge(p));
        }
        for (NeighBors* n : world->FindObjectsOfType<NeighBors>()) {
            const hh::Vector3 p = n->transform().position();
            ASSERT_TRUE(OverGround(p)) << "level " << level << ": " << n->gameObject().name()
                                       << " left the ground at (" << p.x << ", " << p.z << ")";
        }
        if (world->outcome() != hh::RunOutcome::None) {
            // Caught or seen: play on from the start, as the try-again button does.
            world->ReportOutcome(hh::RunOutcome::None);
            ApplyLevelOverride(level);
            world->LoadScene(world->activeSceneName());
        }
    }
    ASSERT_GE(driver.driven, kDriveSeconds) << "level " << level << ": the drive did not get going";
    // The drive must have pressed the thief against the edge, or it proved nothing.
    const int reached =
        static_cast<int>(std::count_if(closest.begin(), closest.end(), [](float c) { return c < 1.0f; }));
    std::ostringstream detail;
    for (float c : closest)
        detail << " " << c;
    EXPECT_GE(reached, kDirections / 2)
        << "level " << level << ": closest to the edge per direction:" << detail.str();
    RecordProperty("directionsAtTheEdge", reached);
}

std::string LevelName(const testing::TestParamInfo<int>& p) {
    return "Level" + std::to_string(p.param);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, WorldEdge, testing::Range(1, 31), LevelName);

} // namespace
