/*
 * Checks a vision cone that casts a flat fan of rays, stops them at obstacles or at the view
 * distance, and turns their ends into a mesh in the object's local space. The geometry tests spawn
 * a cone from JSON, step the world once and compare the vertices, mapped back to world space where
 * they are measured against the world-space origin. Another test asks the cone which components of
 * a given type its rays meet first. The last one stays at load time and covers the ranges the
 * loader accepts.
 */
#include "helper/MFieldOfView.h"

#include "neighbours/NeighbourWorld.h"
#include "platform/core/Transform.h"

#include <cmath>

namespace neighbours {
namespace {

using Varnok::Helper::MFieldOfView;

// Something the cone can look for.
class Seen : public hh::Behaviour {
public:
    const char* TypeName() const override { return "Seen"; }
};

class MFieldOfViewTest : public NeighbourWorld {
protected:
    void SetUp() override {
        NeighbourWorld::SetUp();
        // Registered so that the JSON of SpawnTarget can name Seen as a component type.
        hh::Reflect<Seen>("Seen");
    }

    // `radius` is the full width of the fan in degrees and `rays` counts the gaps between rays, so
    // 6 gives 7 ray ends. `extra` is spliced in ahead of the components, so unless it is empty it
    // must end with a comma.
    MFieldOfView* SpawnCone(const std::string& extra = "", float radius = 60, int rays = 6,
                            float distance = 10, const std::string& offset = "[0, 0, 0]") {
        hh::GameObject* go =
            tw->Spawn(R"({"name": "Cone", "layer": "Ignore Raycast", )" + extra +
                      R"("components": [{"type": "MFieldOfView", "m_radius": )" + std::to_string(radius) +
                      R"(, "m_rayCount": )" + std::to_string(rays) + R"(, "m_viewDistance": )" +
                      std::to_string(distance) + R"(, "m_offset": )" + offset + "}]}");
        return go ? go->GetComponent<MFieldOfView>() : nullptr;
    }

    // A box with a Seen on its own object, centred at (x, 1, z).
    hh::GameObject* SpawnTarget(float x, float z, float size = 1, bool seenOnParent = false) {
        // The box reaches from y 0 to 2, so a level fan at height 1 meets it halfway up. With
        // `seenOnParent` the box moves to a child, and the object that is hit has no Seen of its
        // own.
        const std::string box = R"({"type": "BoxCollider", "center": [0, 1, 0], "size": [)" +
                                std::to_string(size) + ", 2, " + std::to_string(size) + "]}";
        const std::string pos = "[" + std::to_string(x) + ", 0, " + std::to_string(z) + "]";
        if (seenOnParent)
            return tw->Spawn(
                R"({"name": "Target", "position": )" + pos +
                R"(, "components": [{"type": "Seen"}], "children": [{"name": "Hit", "components": [)" + box +
                "]}]}");
        return tw->Spawn(R"({"name": "Target", "position": )" + pos +
                         R"(, "components": [{"type": "Seen"}, )" + box + "]}");
    }

    // Ray ends in world space.
    static std::vector<hh::Vector3> WorldEnds(MFieldOfView& c) {
        std::vector<hh::Vector3> ends;
        // Starts at 1 because vertex 0 is the tip of the fan; ray i therefore ends at vertex i +
        // 1.
        for (size_t i = 1; i < c.vertices().size(); ++i)
            ends.push_back(c.transform().TransformPoint(c.vertices()[i]));
        return ends;
    }
};

TEST_F(MFieldOfViewTest, OpenGroundGivesAFullSectorOfClockwiseTriangles) {
    MFieldOfView* c = SpawnCone(R"("position": [2, 0, 3], )", 60, 6, 10);
    tw->Step();
    // Six gaps give 7 ray ends plus the tip, 8 vertices, and one triangle for each gap, 18
    // indices.
    ASSERT_EQ(c->vertices().size(), 8u);
    ASSERT_EQ(c->uv().size(), 8u);
    ASSERT_EQ(c->triangles().size(), 18u);
    const std::vector<hh::Vector3> ends = WorldEnds(*c);
    for (size_t i = 0; i < ends.size(); ++i) {
        const hh::Vector3 d = ends[i] - c->m_origin;
        EXPECT_NEAR(d.magnitude(), 10.0f, 1e-4) << "ray " << i;
        // atan2(x, z) measures the heading from +z towards +x, so the fan runs from left to right:
        // -30, -20 and on to 30 in steps of 60 / 6.
        const float expected = -30.0f + 10.0f * static_cast<float>(i);
        EXPECT_NEAR(std::atan2(d.x, d.z) * hh::Mathf::Rad2Deg, expected, 1e-3) << "ray " << i;
    }
    for (size_t t = 0; t < 6; ++t) {
        const int a = c->triangles()[3 * t], b = c->triangles()[3 * t + 1], v = c->triangles()[3 * t + 2];
        EXPECT_EQ(a, 0);
        EXPECT_EQ(b, static_cast<int>(t) + 1);
        EXPECT_EQ(v, static_cast<int>(t) + 2);
        // Front face up, so the cone shows from above.
        const hh::Vector3 n =
            hh::Vector3::Cross(c->vertices()[b] - c->vertices()[a], c->vertices()[v] - c->vertices()[a]);
        // The cross product of left edge and right edge points up for this winding; swapping the
        // last two indices would turn the face down.
        EXPECT_GT(n.y, 0.0f) << "triangle " << t;
    }
}

TEST_F(MFieldOfViewTest, AWallPullsBackOnlyTheRaysThatMeetIt) {
    MFieldOfView* c = SpawnCone("", 90, 8, 10);
    // Covers the right half of the fan, 4 units ahead.
    SpawnWall("[4, -1, 4]", "[8, 4, 0.2]");
    tw->Step();
    const std::vector<hh::Vector3> ends = WorldEnds(*c);
    for (size_t i = 0; i < ends.size(); ++i) {
        // 90 degrees over 8 gaps is 11.25 a step. Ray 4 has heading 0 and runs along the wall's
        // edge at x = 0, where a hit or a miss could go either way, so neither branch checks it.
        const float heading = -45.0f + 11.25f * static_cast<float>(i);
        if (heading > 1.0f) {
            // The wall is 0.2 thick and centred on z = 4, so its near face is at 3.9. Comparing z
            // rather than length gives one value for the slanted rays too.
            EXPECT_NEAR(ends[i].z, 3.9f, 1e-3) << "ray " << i;
        } else if (heading < -1.0f) {
            EXPECT_NEAR((ends[i] - c->m_origin).magnitude(), 10.0f, 1e-4) << "ray " << i;
        }
    }
}

TEST_F(MFieldOfViewTest, FanTurnsWithYawAndOffsetStaysInWorldAxes) {
    struct Case {
        const char* rotation;
        hh::Vector3 middle; // direction of the middle ray
    } cases[] = {{"[0, 90, 0]", {1, 0, 0}}, {"[0, 180, 0]", {0, 0, -1}}, {"[0, -90, 0]", {-1, 0, 0}}};
    for (const Case& k : cases) {
        TearDown();
        SetUp();
        MFieldOfView* c = SpawnCone(std::string(R"("position": [1, 0, 1], "rotation": )") + k.rotation + ", ",
                                    60, 2, 5, "[0, 1, 0]");
        tw->Step();
        // The position (1, 0, 1) plus the offset (0, 1, 0) gives (1, 1, 1), whichever way the cone
        // is turned.
        EXPECT_NEAR(c->m_origin.x, 1.0f, 1e-5) << k.rotation;
        EXPECT_NEAR(c->m_origin.y, 1.0f, 1e-5) << k.rotation;
        EXPECT_NEAR(c->m_origin.z, 1.0f, 1e-5) << k.rotation;
        // With 2 gaps there are 3 ends and index 1 is the middle one. Nothing stands in the way,
        // so dividing by the view distance of 5 leaves a unit direction.
        const hh::Vector3 d = (WorldEnds(*c)[1] - c->m_origin) / 5.0f;
        EXPECT_NEAR(d.x, k.middle.x, 1e-4) << k.rotation;
        EXPECT_NEAR(d.y, 0.0f, 1e-4) << k.rotation;
        EXPECT_NEAR(d.z, k.middle.z, 1e-4) << k.rotation;
    }
}

TEST_F(MFieldOfViewTest, VerticesAreInTheObjectsScaledLocalSpace) {
    MFieldOfView* c = SpawnCone(R"("position": [0, 0, 0], "scale": [2, 2, 2], )", 60, 2, 10, "[0, 1, 0]");
    tw->Step();
    // The offset is 1 in world units and is not scaled with the object; at scale 2 it is stored as
    // 0.5.
    EXPECT_NEAR(c->vertices()[0].y, 0.5f, 1e-5);
    // The first ray leaves at -30 degrees and is 10 long in the world, so its local z is 10 *
    // cos(30) / 2, about 4.33.
    EXPECT_NEAR(c->vertices()[1].z, 5.0f * std::cos(30.0f * hh::Mathf::Deg2Rad), 1e-4);
}

TEST_F(MFieldOfViewTest, FindWithTypeSeesFirstHitsOnlyOnceEachInRayOrder) {
    // Rays are 5 degrees apart from -45 to 45. Those from -45 to -20 meet the wide target, which
    // must still be listed once, and those at 40 and 45 meet the right one. The ray at 0 would
    // reach the hidden target but ends at the furniture.
    MFieldOfView* c = SpawnCone(R"("position": [0, 1, 0], )", 90, 18, 10);
    hh::GameObject* wide = SpawnTarget(-3, 4, 3);  // left, hit by several rays
    hh::GameObject* right = SpawnTarget(4, 4, 1);  // right, in the open
    hh::GameObject* hidden = SpawnTarget(0, 8, 1); // straight ahead, behind furniture
    SpawnWall("[0, 0, 5]", "[2.5, 3, 0.5]");       // the furniture
    // The rays at 10 and 15 degrees hit this child box. It must not add a third result, since the
    // search looks for Seen on the hit object and not on its parent.
    hh::GameObject* onParent = SpawnTarget(0.5f, 2.5f, 0.6f, true);
    (void)onParent;
    tw->Step();
    const std::vector<Seen*> seen = c->FindWithType<Seen>();
    ASSERT_EQ(seen.size(), 2u);
    // Left before right: the results follow the order of the rays, not the distance or the order
    // of spawning.
    EXPECT_EQ(&seen[0]->gameObject(), wide);
    EXPECT_EQ(&seen[1]->gameObject(), right);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), hidden->GetComponent<Seen>()), 0);
}

TEST_F(MFieldOfViewTest, LoadRefusesConesWithoutRaysOrWidth) {
    struct Case {
        const char* fields;
        const char* message;
    } cases[] = {{R"("m_rayCount": 0, "m_radius": 60)", "m_rayCount: must be from 1 to 1000"},
                 {R"("m_rayCount": -3, "m_radius": 60)", "m_rayCount: must be from 1 to 1000"},
                 {R"("m_rayCount": 10, "m_radius": 0)", "m_radius: must be from 0.001 to 360"},
                 {R"("m_rayCount": 10, "m_radius": -5)", "m_radius: must be from 0.001 to 360"},
                 {R"("m_rayCount": 10, "m_radius": 400)", "m_radius: must be from 0.001 to 360"}};
    // Each case breaks one field and keeps the other valid, so exactly one error is expected. The
    // message is searched for anywhere in the text, as the error may carry its location in front.
    for (const Case& k : cases) {
        const std::vector<std::string> errors = tw.get()->Errors(
            std::string(R"({"name": "Cone", "components": [{"type": "MFieldOfView", )") + k.fields + "}]}");
        ASSERT_EQ(errors.size(), 1u) << k.fields;
        EXPECT_NE(errors[0].find(k.message), std::string::npos) << errors[0];
    }
    // One gap is the lowest count allowed, and a narrow fan of 1 degree is still wide enough to
    // load.
    EXPECT_TRUE(tw.get()
                    ->Errors(R"({"name": "Cone", "components": [{"type": "MFieldOfView", "m_rayCount": 1,
                                      "m_radius": 1}]})")
                    .empty());
}

} // namespace
} // namespace neighbours
