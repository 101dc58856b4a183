#pragma once

#include "platform/core/Math.h"
#include "platform/gl/DrawVertex.h"

#include <vector>

namespace hh {

class Transform;
class LineRenderer;
class ParticleSystem;
class Mesh;

// GL-free helpers that turn the engine's scene data into what the GL backend draws.
struct SceneGeometry {
    // World to view space of a camera (right-handed, looking down -z, as the projection
    // expects); the transform's scale is ignored, as cameras ignore it.
    static Matrix4x4 ViewMatrix(const Transform& camera);
    // The inverse transpose of a model matrix's 3x3 part, for normals under non-uniform scale.
    static Matrix4x4 NormalMatrix(const Matrix4x4& model);

    // A line as a strip of quads facing `eye` (world), widths and colours along it, times `tint`.
    static void LineStrip(const LineRenderer& line, Vector3 eye, Color tint, std::vector<DrawVertex>& out);
    // One square per live particle facing the camera (`right`, `up`: its world axes), times `tint`,
    // shrinking or growing and fading over its life as the system says.
    // Texture coordinates span 0..1 so a round sprite can be laid on.
    static void ParticleQuads(const ParticleSystem& ps, Vector3 right, Vector3 up, Color tint,
                              std::vector<DrawVertex>& out);
    // A mesh's vertices in the shared layout; missing normals are made from the faces (each
    // face's normal is Cross(b - a, c - a)), missing colours are white.
    static void MeshVertices(const Mesh& mesh, std::vector<DrawVertex>& out);
};

} // namespace hh
