// Primitive meshes and the mesh data contract the renderer and the cone rely on.
#include "platform/render/Mesh.h"

#include <functional>
#include <gtest/gtest.h>

namespace hh {
namespace {

struct PrimitiveCase {
    const char* name;
    std::function<std::shared_ptr<const Mesh>()> make;
    Vector3 size;       // expected bounds size
    float volume;       // exact volume of the ideal shape; 0 for open (flat) shapes
    Vector3 flatNormal; // every normal, for flat shapes
};

class Primitives : public ::testing::TestWithParam<PrimitiveCase> {};

// Winding, normals and bounds agree: every face is clockwise from outside (its face normal
// Cross(b - a, c - a) points where the vertex normals point, away from the centre) and a
// closed shape encloses a positive volume close to the ideal one.
TEST_P(Primitives, TrianglesNormalsAndBoundsAgree) {
    const PrimitiveCase& c = GetParam();
    std::shared_ptr<const Mesh> m = c.make();
    ASSERT_GT(m->triangleCount(), 0);
    ASSERT_EQ(m->triangles().size() % 3, 0u);
    ASSERT_EQ(m->normals().size(), m->vertices().size());
    ASSERT_EQ(m->uv().size(), m->vertices().size());
    const auto& v = m->vertices();
    // The mean of the corners lies inside every convex shape (the box centre sits on a wedge's slope).
    Vector3 centre;
    for (const Vector3& p : v)
        centre += p / static_cast<float>(v.size());
    double volume = 0;
    const auto& t = m->triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        ASSERT_GE(t[i], 0);
        ASSERT_LT(t[i + 2], m->vertexCount());
        Vector3 a = v[t[i]], b = v[t[i + 1]], d = v[t[i + 2]];
        Vector3 face = Vector3::Cross(b - a, d - a);
        ASSERT_GT(face.magnitude(), 1e-7f) << "degenerate triangle " << i / 3;
        Vector3 avg = m->normals()[t[i]] + m->normals()[t[i + 1]] + m->normals()[t[i + 2]];
        EXPECT_GT(Vector3::Dot(face, avg), 0) << "triangle " << i / 3 << " winds against its normals";
        if (c.volume > 0) {
            EXPECT_GT(Vector3::Dot(face, (a + b + d) / 3.0f - centre), 0)
                << "triangle " << i / 3 << " faces inwards";
        }
        volume += Vector3::Dot(a, Vector3::Cross(b, d)) / 6.0;
    }
    for (const Vector3& n : m->normals()) {
        EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
        if (c.volume == 0) {
            EXPECT_EQ(n, c.flatNormal);
        }
    }
    EXPECT_NEAR(m->bounds().size().x, c.size.x, 1e-4f);
    EXPECT_NEAR(m->bounds().size().y, c.size.y, 1e-4f);
    EXPECT_NEAR(m->bounds().size().z, c.size.z, 1e-4f);
    if (c.volume > 0) {
        // Faceted round shapes fall a little short of the ideal.
        EXPECT_LE(volume, c.volume * 1.0001);
        EXPECT_GE(volume, c.volume * 0.85);
    }
}

const float kPi = Mathf::PI;
INSTANTIATE_TEST_SUITE_P(
    Mesh, Primitives,
    ::testing::Values(
        PrimitiveCase{"Cube", [] { return Mesh::Cube(); }, {1, 1, 1}, 1.0f, {}},
        PrimitiveCase{"Sphere", [] { return Mesh::Sphere(16); }, {1, 1, 1}, 4.0f / 3.0f * kPi * 0.125f, {}},
        PrimitiveCase{"Cylinder", [] { return Mesh::Cylinder(16); }, {1, 2, 1}, kPi * 0.25f * 2.0f, {}},
        PrimitiveCase{"Capsule",
                      [] { return Mesh::Capsule(16); },
                      {1, 2, 1},
                      kPi * 0.25f * 1.0f + 4.0f / 3.0f * kPi * 0.125f,
                      {}},
        PrimitiveCase{"Cone", [] { return Mesh::Cone(16, 0.5f, 1.0f); }, {1, 1, 1}, kPi * 0.25f / 3.0f, {}},
        PrimitiveCase{"Wedge",
                      [] {
                          return std::make_shared<const Mesh>(Mesh::BuildWedge({1, 2, 3}));
                      },
                      {1, 2, 3},
                      3.0f,
                      {}},
        PrimitiveCase{"Plane", [] { return Mesh::Plane(); }, {10, 0, 10}, 0.0f, Vector3::up()},
        PrimitiveCase{"Quad", [] { return Mesh::Quad(); }, {1, 1, 0}, 0.0f, Vector3::back()}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& p) { return std::string(p.param.name); });

TEST(Mesh, StandardPrimitivesAreSharedAndEveryChangeBumpsTheVersion) {
    EXPECT_EQ(Mesh::Cube(), Mesh::Cube());
    EXPECT_EQ(Mesh::Sphere(16), Mesh::Sphere(16));
    EXPECT_NE(Mesh::Sphere(16), Mesh::Sphere(8));

    Mesh m;
    uint64_t v0 = m.version();
    m.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    uint64_t v1 = m.version();
    EXPECT_GT(v1, v0);
    EXPECT_TRUE(m.SetTriangles({0, 1, 2}));
    EXPECT_GT(m.version(), v1);
    Mesh copy(m);
    EXPECT_NE(copy.version(), m.version()) << "a copy is a different upload";
}

// The cone's per-frame sequence: vertices, then texture coordinates, then triangles, then bounds.
TEST(Mesh, RefusesMismatchedArraysAndRecomputesNormalsAndBounds) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {-1, 0, 2}, {1, 0, 2}});
    EXPECT_FALSE(m.SetUV({{0, 0}})) << "one coordinate for three vertices";
    EXPECT_TRUE(m.SetUV({{0, 0}, {0, 0}, {0, 0}}));
    EXPECT_FALSE(m.SetTriangles({0, 1})) << "not a whole triangle";
    EXPECT_FALSE(m.SetTriangles({0, 1, 3})) << "index past the vertices";
    EXPECT_EQ(m.triangleCount(), 0);
    ASSERT_TRUE(m.SetTriangles({0, 1, 2}));
    m.RecalculateNormals();
    // Apex, left end, right end: clockwise from above, so the normal points up.
    EXPECT_EQ(m.normals()[0], Vector3::up());
    m.RecalculateBounds();
    EXPECT_EQ(m.bounds().min(), Vector3(-1, 0, 0));
    EXPECT_EQ(m.bounds().max(), Vector3(1, 0, 2));

    // Fewer vertices than the triangles use: the triangles and per-vertex arrays go, not the mesh.
    m.SetVertices({{0, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(m.triangleCount(), 0);
    EXPECT_TRUE(m.uv().empty());
    EXPECT_TRUE(m.normals().empty());
    m.Clear();
    EXPECT_EQ(m.vertexCount(), 0);
    EXPECT_EQ(m.bounds().size(), Vector3::zero());
}

} // namespace
} // namespace hh
