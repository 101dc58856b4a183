// The primitive shapes behind MeshFilter primitives and model parts.
#include "platform/render/Mesh.h"

#include <map>
#include <tuple>

namespace hh {

namespace {

// Collects vertices and triangles for one shape. Positions, normals and texture coordinates grow
// together through Vert, whose returned index is what Tri takes. Faces that should meet at a hard
// edge add their own vertices, since a shared vertex could hold only one normal.
struct Builder {
    std::vector<Vector3> p, n;
    std::vector<Vector2> uv;
    std::vector<int> tris;

    int Vert(Vector3 pos, Vector3 normal, Vector2 t) {
        p.push_back(pos);
        n.push_back(normal.normalized());
        uv.push_back(t);
        return static_cast<int>(p.size()) - 1;
    }
    // Winds the triangle so that its face normal agrees with the vertex normals, which the
    // shapes give analytically: the winding then follows from the normals, not from the
    // order each shape happens to list its corners in.
    void Tri(int a, int b, int c) {
        // The cross product points to the front of a clockwise triangle. If it opposes the summed
        // normals, swapping two corners flips it; a zero-area triangle gives 0 and keeps its
        // order.
        Vector3 f = Vector3::Cross(p[b] - p[a], p[c] - p[a]);
        if (Vector3::Dot(f, n[a] + n[b] + n[c]) < 0)
            std::swap(b, c);
        tris.insert(tris.end(), {a, b, c});
    }
    // Corners must run around the edge, in either direction, because the quad is split along a-c.
    // Texture coordinates follow the corner order from (0, 0) at a.
    void QuadFace(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
        int i0 = Vert(a, normal, {0, 0}), i1 = Vert(b, normal, {1, 0}), i2 = Vert(c, normal, {1, 1}),
            i3 = Vert(d, normal, {0, 1});
        Tri(i0, i1, i2);
        Tri(i0, i2, i3);
    }
    // Rings revolved about the y axis; each ring is (radius, y, normal in the (radial, y) plane, v).
    struct Ring {
        float r, y, nr, ny, v;
    };
    // Builds the surface between successive rings, listed from one end to the other. Each ring
    // gets segments + 1 vertices, a ring at a pole included, and neighbouring rings are joined by
    // two triangles per segment, or one where a ring has shrunk to a point.
    void Lathe(int segments, const std::vector<Ring>& rings) {
        int base = static_cast<int>(p.size());
        int cols = segments + 1; // the seam is doubled so texture coordinates can wrap
        for (const Ring& ring : rings)
            for (int i = 0; i <= segments; ++i) {
                float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
                // Angle 0 points along +z and a quarter turn along +x, the same as in Disc, so
                // wall and cap vertices line up.
                Vector3 dir{std::sin(a), 0, std::cos(a)};
                Vector3 normal = dir * ring.nr + Vector3{0, ring.ny, 0};
                Vert(dir * ring.r + Vector3{0, ring.y, 0}, normal,
                     {static_cast<float>(i) / static_cast<float>(segments), ring.v});
            }
        for (size_t j = 0; j + 1 < rings.size(); ++j) {
            // A tolerance is needed because the cosine of a rounded 90° is not exactly zero. At a
            // pole one of the two triangles would have no area, so it is left out.
            bool lowPole = rings[j].r < 1e-6f, highPole = rings[j + 1].r < 1e-6f;
            if (lowPole && highPole)
                continue;
            for (int i = 0; i < segments; ++i) {
                // a and b are neighbours on ring j, c and d the ones above them on ring j + 1.
                // With 3 segments there are 4 columns, so the first cell has a = 0, b = 1, c = 4,
                // d = 5.
                int a = base + static_cast<int>(j) * cols + i, b = a + 1, c = a + cols, d = c + 1;
                if (highPole) {
                    Tri(a, b, c);
                } else if (lowPole) {
                    Tri(a, c, d);
                } else {
                    Tri(a, b, d);
                    Tri(a, d, c);
                }
            }
        }
    }
    // A flat disc facing +y (up) or -y.
    void Disc(int segments, float r, float y, bool up) {
        Vector3 normal{0, up ? 1.0f : -1.0f, 0};
        // The disc has its own vertices with a vertical normal, which keeps the rim against the
        // side wall sharp.
        int centre = Vert({0, y, 0}, normal, {0.5f, 0.5f});
        int first = static_cast<int>(p.size());
        for (int i = 0; i < segments; ++i) {
            float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
            Vert({r * std::sin(a), y, r * std::cos(a)}, normal,
                 {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
        }
        // The modulo closes the fan: with 16 segments the last triangle joins rim vertices 15 and
        // 0. No doubled seam is needed, as the texture is laid flat across the disc.
        for (int i = 0; i < segments; ++i)
            Tri(centre, first + i, first + (i + 1) % segments);
    }
    // Moves the arrays out, so call it once, last. Vertices are set first because the other
    // setters check against them.
    Mesh Finish() {
        Mesh m;
        m.SetVertices(std::move(p));
        m.SetNormals(std::move(n));
        m.SetUV(std::move(uv));
        m.SetTriangles(std::move(tris));
        return m;
    }
};

int AtLeast3(int segments) {
    return segments < 3 ? 3 : segments;
}

// Latitude rings of a half sphere of radius r centred at y = cy, from the pole to the equator.
void Hemisphere(std::vector<Builder::Ring>& rings, int steps, float r, float cy, bool top, float v0,
                float v1) {
    for (int k = 0; k <= steps; ++k) {
        // From the pole (lat = ±90°) to the equator, or the reverse for the top half.
        float t = static_cast<float>(k) / static_cast<float>(steps);
        // Both halves run upwards in y, bottom from -90° to 0 and top from 0 to 90°, so their
        // rings can be chained into one list for Lathe.
        float lat = top ? t * 0.5f * Mathf::PI : (t - 1.0f) * 0.5f * Mathf::PI;
        float c = std::cos(lat), s = std::sin(lat);
        // On a sphere the unit direction (c, s) is both the offset from the centre, once
        // multiplied by r, and the normal.
        rings.push_back({r * c, cy + r * s, c, s, Mathf::LerpUnclamped(v0, v1, t)});
    }
}

// Shared by the two cones, which differ only in where the base sits: y = 0 for the cached one,
// -height/2 for BuildCone.
Mesh ConeAt(int segments, float radius, float height, float baseY) {
    segments = AtLeast3(segments);
    Builder b;
    float len = std::sqrt(radius * radius + height * height);
    // The side runs from (radius, 0) to (0, height), so its normal is (height, radius) over the
    // length. Radius 0.5 and height 1 give about (0.89, 0.45). A cone of no size gets an upward
    // normal instead of a division by zero.
    float nr = len > 0 ? height / len : 0, ny = len > 0 ? radius / len : 1;
    b.Lathe(segments, {{radius, baseY, nr, ny, 0}, {0, baseY + height, nr, ny, 1}});
    b.Disc(segments, radius, baseY, false);
    return b.Finish();
}

using CacheKey = std::tuple<int, int, float, float>;
std::shared_ptr<const Mesh> Cached(CacheKey key, Mesh (*build)(const CacheKey&)) {
    // Built on first use and kept for the process: the shapes never change.
    static std::map<CacheKey, std::shared_ptr<const Mesh>> cache;
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    // `build` is a plain function pointer and its lambdas capture nothing, so any size it needs
    // has to travel in the key.
    auto mesh = std::make_shared<const Mesh>(build(key));
    cache.emplace(key, mesh);
    return mesh;
}

} // namespace

// Corners are given as signs and scaled by the half size. Six separate faces of four vertices make
// 24, which keeps each face flat shaded.
Mesh Mesh::BuildBox(Vector3 s) {
    Builder b;
    Vector3 h = s * 0.5f;
    auto corner = [&](float x, float y, float z) { return Vector3{x * h.x, y * h.y, z * h.z}; };
    b.QuadFace(corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1), Vector3::right());
    b.QuadFace(corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1), corner(-1, -1, -1), Vector3::left());
    b.QuadFace(corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1), Vector3::up());
    b.QuadFace(corner(-1, -1, 1), corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), Vector3::down());
    b.QuadFace(corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1), corner(-1, -1, 1), Vector3::forward());
    b.QuadFace(corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), corner(1, -1, -1), Vector3::back());
    return b.Finish();
}

Mesh Mesh::BuildSphere(int segments, float radius) {
    segments = AtLeast3(segments);
    // Rings per half, so that latitude steps match the segment angle: 16 segments give 4 steps of
    // 22.5° each. Under 8 segments a single step remains.
    int steps = segments / 4 < 1 ? 1 : segments / 4;
    std::vector<Builder::Ring> rings;
    Hemisphere(rings, steps, radius, 0, false, 0, 0.5f);
    rings.pop_back(); // the equator is the first ring of the top half
    Hemisphere(rings, steps, radius, 0, true, 0.5f, 1);
    Builder b;
    b.Lathe(segments, rings);
    return b.Finish();
}

Mesh Mesh::BuildCylinder(int segments, float radius, float height) {
    segments = AtLeast3(segments);
    Builder b;
    float h = height * 0.5f;
    // Wall normals point straight out and the caps add their own vertices, so the rim is not
    // smoothed.
    b.Lathe(segments, {{radius, -h, 1, 0, 0}, {radius, h, 1, 0, 1}});
    b.Disc(segments, radius, h, true);
    b.Disc(segments, radius, -h, false);
    return b.Finish();
}

Mesh Mesh::BuildCapsule(int segments, float radius, float height) {
    segments = AtLeast3(segments);
    int steps = segments / 4 < 1 ? 1 : segments / 4;
    // The straight part shrinks to nothing when the height is under the diameter.
    float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<Builder::Ring> rings;
    // Both equator rings are kept, unlike in the sphere, and Lathe joins them into the straight
    // wall, which takes v from 0.25 to 0.75. Radius 0.5 and height 2 put them at y = -0.5 and 0.5.
    // Radius 0.5 and height 0.6 put both at 0, leaving a sphere 1 m high.
    Hemisphere(rings, steps, radius, -half, false, 0, 0.25f);
    Hemisphere(rings, steps, radius, half, true, 0.75f, 1);
    Builder b;
    b.Lathe(segments, rings);
    return b.Finish();
}

Mesh Mesh::BuildCone(int segments, float radius, float height) {
    return ConeAt(segments, radius, height, -height * 0.5f);
}

// Five faces: bottom, back and slope as quads, then a triangle at each end. The profile points lie
// in the x = 0 plane and are pushed out sideways by x.
Mesh Mesh::BuildWedge(Vector3 s) {
    Builder b;
    Vector3 h = s * 0.5f;
    Vector3 fb{0, -h.y, h.z}, bb{0, -h.y, -h.z}, bt{0, h.y, -h.z}; // front bottom, back bottom, back top
    Vector3 x{h.x, 0, 0};
    b.QuadFace(bb - x, bb + x, fb + x, fb - x, Vector3::down());
    b.QuadFace(bb - x, bt - x, bt + x, bb + x, Vector3::back());
    // The slope climbs s.y while going back s.z, so (0, s.z, s.y) is at right angles to it; a unit
    // wedge gives about (0, 0.71, 0.71).
    b.QuadFace(fb - x, fb + x, bt + x, bt - x, Vector3{0, s.z, s.y}.normalized());
    // Both ends list their corners in the same order; Tri reverses whichever one would face
    // inwards.
    for (float side : {-1.0f, 1.0f}) {
        Vector3 normal{side, 0, 0};
        int i0 = b.Vert(fb + x * side, normal, {1, 0}), i1 = b.Vert(bb + x * side, normal, {0, 0}),
            i2 = b.Vert(bt + x * side, normal, {0, 1});
        b.Tri(i0, i1, i2);
    }
    return b.Finish();
}

// Makes a grid of (cells + 1) squared vertices shared between cells, which is fine here as they
// all have the same normal. A count below 1 becomes 1.
Mesh Mesh::BuildPlane(float size, int cells) {
    cells = cells < 1 ? 1 : cells;
    Builder b;
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(cells),
                  v = static_cast<float>(j) / static_cast<float>(cells);
            b.Vert({(u - 0.5f) * size, 0, (v - 0.5f) * size}, Vector3::up(), {u, v});
        }
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            // A row holds cells + 1 vertices, so c is the vertex one row further along z. With 10
            // cells, the cell at i = 0, j = 1 has a = 11 and c = 22.
            int a = j * (cells + 1) + i, c = a + cells + 1;
            b.Tri(a, c, c + 1);
            b.Tri(a, c + 1, a + 1);
        }
    return b.Finish();
}

Mesh Mesh::BuildQuad(float size) {
    Builder b;
    float h = size * 0.5f;
    b.QuadFace({-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}, Vector3::back());
    return b.Finish();
}

std::shared_ptr<const Mesh> Mesh::Cube() {
    // The first number of a key tells the shapes apart and must be unique: the default cylinder
    // and capsule differ in nothing else. Cube, Plane and Quad ignore the key when building, so a
    // new size has to be changed in the lambda.
    return Cached({0, 0, 1, 1}, [](const CacheKey&) { return BuildBox(Vector3::one()); });
}
std::shared_ptr<const Mesh> Mesh::Sphere(int segments) {
    // Clamped before it enters the key, so that requests for 1, 2 or 3 segments share one mesh.
    return Cached({1, AtLeast3(segments), 0.5f, 1},
                  [](const CacheKey& k) { return BuildSphere(std::get<1>(k), std::get<2>(k)); });
}
std::shared_ptr<const Mesh> Mesh::Cylinder(int segments) {
    return Cached({2, AtLeast3(segments), 0.5f, 2}, [](const CacheKey& k) {
        return BuildCylinder(std::get<1>(k), std::get<2>(k), std::get<3>(k));
    });
}
std::shared_ptr<const Mesh> Mesh::Capsule(int segments) {
    return Cached({3, AtLeast3(segments), 0.5f, 2}, [](const CacheKey& k) {
        return BuildCapsule(std::get<1>(k), std::get<2>(k), std::get<3>(k));
    });
}
std::shared_ptr<const Mesh> Mesh::Plane() {
    return Cached({4, 10, 10, 0}, [](const CacheKey&) { return BuildPlane(10, 10); });
}
std::shared_ptr<const Mesh> Mesh::Quad() {
    return Cached({5, 0, 1, 0}, [](const CacheKey&) { return BuildQuad(1); });
}
std::shared_ptr<const Mesh> Mesh::Cone(int segments, float radius, float height) {
    // Each new mix of segments, radius and height adds a cached mesh.
    return Cached({6, AtLeast3(segments), radius, height}, [](const CacheKey& k) {
        return ConeAt(std::get<1>(k), std::get<2>(k), std::get<3>(k), 0);
    });
}

} // namespace hh
