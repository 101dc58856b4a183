// The stun gun held on level 2 of the shipped scene: the HUD mark and the aim line show while it
// is held, the line turns to the hit colour while it points at the neighbour, and the shot stays
// the gun's own. A finger that comes down during the shot steers from where it came down.
#include "player/ElectricGun.h"
#include "player/GunAim.h"

#include "../ui/PlaySceneWorld.h"
#include "platform/physics/Rigidbody.h"
#include "player/MainChar.h"

namespace hudtest {
namespace {

using Type = hh::InputEvent::Type;

TEST(GunAimOnLevel2, MarkAndLineWhileHeld_RedOnTheNeighbour_TheShotUnchanged) {
    PlaySceneWorld s(2, {1080, 1920});
    s.PressPlay();
    GunAim* aim = s.Find("GunAim")->GetComponent<GunAim>();
    ASSERT_TRUE(aim && aim->m_line);
    EXPECT_FALSE(s.Active("UIManager/UIPlay/GunMark"));
    EXPECT_FALSE(aim->m_line->enabled());

    // North through the gun, which is taken on the way.
    s.RunUntil(4.0);
    s.Send(Type::TouchDown, {540, 600});
    s.Send(Type::TouchMove, {540, 700});
    s.RunUntil(4.95);
    ASSERT_TRUE(MainChar::Instance->m_electricGun) << "the gun is held";
    EXPECT_TRUE(s.Active("UIManager/UIPlay/GunMark"));
    EXPECT_TRUE(aim->m_line->enabled());
    EXPECT_FALSE(aim->onTarget()) << "heading north, past the neighbour";
    EXPECT_EQ(aim->m_line->startColor, aim->m_clearColor);
    const hh::Vector3 a = aim->m_line->GetPosition(0), b = aim->m_line->GetPosition(1);
    EXPECT_NEAR(hh::Vector3::Distance(a, b), 10.0f, 1e-3f) << "the shot's reach";
    EXPECT_NEAR(a.y, MainChar::Instance->transform().position().y + aim->m_lift, 1e-3f) << "on the ground";
    EXPECT_GT(b.z - a.z, 9.9f) << "straight ahead, north";

    // Turned towards the neighbour in his yard.
    s.Send(Type::TouchMove, {495, 689});
    s.RunUntil(5.4);
    EXPECT_TRUE(aim->onTarget());
    EXPECT_EQ(aim->m_line->startColor, aim->m_hitColor);

    // Lifted: the gun fires as it always did, and the line and the mark go with it.
    const size_t before = s.log.Lines().size();
    s.Send(Type::TouchUp, {495, 689});
    s.Tick(2);
    const std::vector<std::string> lines = s.log.Lines();
    EXPECT_NE(std::find(lines.begin() + static_cast<long>(before), lines.end(), "Detect Neighbor"),
              lines.end());
    EXPECT_FALSE(aim->m_line->enabled());
    EXPECT_FALSE(s.Active("UIManager/UIPlay/GunMark"));
}

TEST(GunAimOnLevel2, AFingerDownDuringTheShotIsTheJoystickCentreWhenItEnds) {
    PlaySceneWorld s(2, {1080, 1920});
    s.PressPlay();
    s.RunUntil(4.0);
    s.Send(Type::TouchDown, {540, 600});
    s.Send(Type::TouchMove, {540, 700});
    s.RunUntil(5.05);
    s.Send(Type::TouchMove, {495, 689});
    s.RunUntil(5.45);
    s.Send(Type::TouchUp, {495, 689});
    ASSERT_TRUE(MainChar::Instance->m_isShotting);

    // Down far from the corner while the shot runs, then held still past its end.
    s.Send(Type::TouchDown, {800, 1100});
    s.RunUntil(6.9);
    ASSERT_FALSE(MainChar::Instance->m_isShotting);
    EXPECT_EQ(MainChar::Instance->m_originPos, (hh::Vector3{800, 0, 1100}));
    EXPECT_LT(MainChar::Instance->GetComponent<hh::Rigidbody>()->velocity.magnitude(), 0.01f)
        << "a finger resting on the centre does not run";

    // A drag to the right runs east, not off towards the screen's corner.
    s.Send(Type::TouchMove, {900, 1100});
    s.Tick(3);
    const hh::Vector3 v = MainChar::Instance->GetComponent<hh::Rigidbody>()->velocity;
    EXPECT_GT(v.x, 0.95f * v.magnitude()) << v.x << ", " << v.z;
    EXPECT_GT(v.magnitude(), 1.0f);
}

} // namespace
} // namespace hudtest
