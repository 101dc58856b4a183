/*
 * Turns cameras, lines, particles and meshes into the matrices and vertices that GL draws. Lines
 * and particles become world-space quads turned towards the viewer, so they must be rebuilt when
 * the camera moves; mesh vertices stay in model space and depend on the mesh alone. Nothing is
 * kept between calls: results go into the caller's vector.
 */
#include "platform/gl/SceneGeometry.h"

#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"

namespace hh {

namespace {
Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
} // namespace

Matrix4x4 SceneGeometry::ViewMatrix(const Transform& camera) {
    // The camera's scale is left out, so scaling its object does not stretch the view. After the
    // flip below, a point 5 units ahead has view z -5.
    Matrix4x4 view = Matrix4x4::TRS(camera.position(), camera.rotation(), Vector3::one()).inverse();
    // Our cameras look along +z; GL's view space looks along -z.
    for (int c = 0; c < 4; ++c)
        view.at(2, c) = -view.at(2, c);
    return view;
}

// Inverse transpose of the upper 3x3, which keeps normals perpendicular under uneven scale:
// stretching x by 2 halves a normal's x. The result is not unit length; the vertex shader
// normalises it.
Matrix4x4 SceneGeometry::NormalMatrix(const Matrix4x4& model) {
    Matrix4x4 inv = model.inverse();
    Matrix4x4 out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.at(r, c) = inv.at(c, r);
    return out;
}

void SceneGeometry::LineStrip(const LineRenderer& line, Vector3 eye, Color tint,
                              std::vector<DrawVertex>& out) {
    int n = line.positionCount();
    if (n < 2)
        return;
    // A loop adds a segment from the last point to the first: 4 points give 4 segments, the last
    // having i = 3 and j = 0.
    int segments = line.loop ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        int j = (i + 1) % n;
        Vector3 a = line.WorldPosition(i), b = line.WorldPosition(j);
        // Width and colour follow the point index, not the distance: 5 open points give 0, 0.25,
        // 0.5, 0.75 and 1 however they are spaced.
        float ta = static_cast<float>(i) / static_cast<float>(segments);
        float tb = static_cast<float>(i + 1) / static_cast<float>(segments);
        Vector3 along = b - a;
        Vector3 side = Vector3::Cross(along, eye - (a + b) * 0.5f).normalized();
        // A unit side has length 1, so a shorter one means the cross product vanished, as when the
        // segment points straight at the eye; world up then stands in for the view direction.
        if (side.magnitude() < 0.5f)
            side = Vector3::Cross(along, Vector3::up()).normalized();
        Vector3 sa = side * (line.WidthAt(ta) * 0.5f), sb = side * (line.WidthAt(tb) * 0.5f);
        Color ca = Mul(line.ColorAt(ta), tint), cb = Mul(line.ColorAt(tb), tint);
        PushQuad(out, DrawVertex::At(a - sa, ca, {0, 0}), DrawVertex::At(b - sb, cb, {1, 0}),
                 DrawVertex::At(b + sb, cb, {1, 1}), DrawVertex::At(a + sa, ca, {0, 1}));
    }
}

void SceneGeometry::ParticleQuads(const ParticleSystem& ps, Vector3 right, Vector3 up, Color tint,
                                  std::vector<DrawVertex>& out) {
    for (const Particle& p : ps.particles()) {
        Vector3 c = ps.WorldPosition(p);
        // A particle without a positive lifetime counts as fully aged, which also avoids dividing
        // by zero.
        float life = p.lifetime > 0 ? Mathf::Clamp01(p.age / p.lifetime) : 1.0f;
        float size = p.size * Mathf::Lerp(1.0f, ps.endSizeScale, life);
        Vector3 r = right * (size * 0.5f), u = up * (size * 0.5f);
        Color col = Mul(p.color, tint);
        // Squaring holds the alpha up early and drops it late: at half its life a particle keeps
        // 0.75 of it.
        if (ps.fadeOut)
            col.a *= 1.0f - life * life;
        PushQuad(out, DrawVertex::At(c - r - u, col, {0, 0}), DrawVertex::At(c + r - u, col, {1, 0}),
                 DrawVertex::At(c + r + u, col, {1, 1}), DrawVertex::At(c - r + u, col, {0, 1}));
    }
}

void SceneGeometry::MeshVertices(const Mesh& mesh, std::vector<DrawVertex>& out) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& col = mesh.colors();
    std::vector<Vector3> made;
    if (n.empty()) {
        made.assign(v.size(), Vector3{});
        const auto& t = mesh.triangles();
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            auto a = static_cast<size_t>(t[i]), b = static_cast<size_t>(t[i + 1]),
                 c = static_cast<size_t>(t[i + 2]);
            // Left unnormalised, so its length is twice the triangle's area and larger faces weigh
            // more in the shared vertices' normals.
            Vector3 f = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
            made[a] = made[a] + f;
            made[b] = made[b] + f;
            made[c] = made[c] + f;
        }
        for (Vector3& m : made)
            m = m.normalized();
    }
    const std::vector<Vector3>& normals = n.empty() ? made : n;
    out.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        // Colours and UVs may be absent, but when present they need an entry for every vertex, as
        // do supplied normals.
        DrawVertex d =
            DrawVertex::At(v[i], col.empty() ? Color::white() : col[i], uv.empty() ? Vector2{} : uv[i]);
        d.nx = normals[i].x;
        d.ny = normals[i].y;
        d.nz = normals[i].z;
        out[i] = d;
    }
}

} // namespace hh
