/*
 * Turns a JSON list of parts into one merged mesh. FromJson checks the top level, then has
 * ReadPart fill a Part from each entry and AppendPart add its geometry to arrays common to the
 * whole model. Errors are gathered along the way instead of stopping at the first, and the mesh is
 * only assembled when nothing failed. Load wraps this with reading the file and recording the
 * asset path.
 */
#include "platform/render/MeshModel.h"

#include "platform/data/FieldCodec.h"

namespace hh {

namespace {

// The names BuildShape can build. It treats a name it does not test for as a capsule, so a name
// added here needs its own branch there.
const std::vector<std::string> kShapes = {"box", "cylinder", "sphere", "capsule", "cone", "wedge"};
const std::vector<std::string> kPartKeys = {"shape", "position", "rotation", "scale", "color", "segments"};

// One decoded entry of "parts"; a field left out of the JSON keeps the default given here. The
// shape has no default, and ReadPart insists on it.
struct Part {
    std::string shape;
    Vector3 position;
    Vector3 rotation;
    Vector3 scale = Vector3::one();
    Color color = Color::white();
    int segments = 12;
};

// The shape at its final size where that matters (capsule ends), and the scale still to apply.
Mesh BuildShape(const Part& p, Vector3& scaleLeft) {
    // Unit-sized shapes leave the whole scale to AppendPart; the capsule replaces this below.
    scaleLeft = p.scale;
    if (p.shape == "box")
        return Mesh::BuildBox(Vector3::one());
    if (p.shape == "cylinder")
        return Mesh::BuildCylinder(p.segments, 0.5f, 1.0f);
    if (p.shape == "sphere")
        return Mesh::BuildSphere(p.segments, 0.5f);
    if (p.shape == "cone")
        return Mesh::BuildCone(p.segments, 0.5f, 1.0f);
    if (p.shape == "wedge")
        return Mesh::BuildWedge(Vector3::one());
    // Capsule: built at its real diameter and height, then only stretched in depth.
    float d = std::fabs(p.scale.x) > 1e-6f ? p.scale.x : 1e-6f;
    // With scale (0.5, 2, 1) the capsule is built 0.5 wide and 2 high, and the depth factor left
    // is 1 / 0.5 = 2, which brings the depth from 0.5 to 1.
    scaleLeft = {1.0f, 1.0f, p.scale.z / d};
    return Mesh::BuildCapsule(p.segments, 0.5f * std::fabs(d), std::fabs(p.scale.y));
}

// Adds one entry per vertex to each of the four vertex arrays, so they stay the same length, as
// the mesh setters demand.
void AppendPart(const Part& p, std::vector<Vector3>& verts, std::vector<Vector3>& normals,
                std::vector<Vector2>& uv, std::vector<Color>& colors, std::vector<int>& tris) {
    Vector3 s;
    Mesh shape = BuildShape(p, s);
    Quaternion r = Quaternion::Euler(p.rotation);
    // Shape indices start at 0, so they are shifted past the vertices already merged: after one
    // box of 24 vertices, index 0 of the next part becomes 24.
    int base = static_cast<int>(verts.size());
    // An axis flattened to almost nothing yields 0 rather than a huge or infinite factor in the
    // normals.
    auto safeInv = [](float v) { return std::fabs(v) > 1e-6f ? 1.0f / v : 0.0f; };
    Vector3 inv{safeInv(s.x), safeInv(s.y), safeInv(s.z)};
    for (int i = 0; i < shape.vertexCount(); ++i) {
        // Scale first, then rotate, then move: the scale acts along the shape's own axes and the
        // rotation turns it about its own centre.
        verts.push_back(p.position + r * Vector3::Scale(shape.vertices()[i], s));
        // Normals go through the inverse scale so they stay perpendicular to stretched faces.
        normals.push_back((r * Vector3::Scale(shape.normals()[i], inv)).normalized());
        uv.push_back(shape.uv()[i]);
        colors.push_back(p.color);
    }
    // A mirroring scale turns the faces inside out; swap two corners to keep them facing out.
    bool mirrored = s.x * s.y * s.z < 0;
    const std::vector<int>& t = shape.triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        tris.push_back(base + t[i]);
        tris.push_back(base + (mirrored ? t[i + 2] : t[i + 1]));
        tris.push_back(base + (mirrored ? t[i + 1] : t[i + 2]));
    }
}

// Fills `part` from one JSON object and reports each problem under its own pointer, such as
// /parts/2/scale. On false the part may be half filled and must not be used.
bool ReadPart(const Json& j, Part& part, DecodeContext& ctx, const std::string& at) {
    if (!j.is_object()) {
        ctx.Error(at, std::string("expected a part object, got ") + JsonTypeName(j));
        return false;
    }
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string p = at + "/" + it.key();
        const std::string& key = it.key();
        if (key == "shape") {
            if (!Codec<std::string>::Decode(it.value(), part.shape, ctx, p)) {
                ok = false;
            } else if (std::find(kShapes.begin(), kShapes.end(), part.shape) == kShapes.end()) {
                ctx.Error(p, "unknown shape \"" + part.shape + "\"" + DidYouMean(part.shape, kShapes));
                ok = false;
            }
        } else if (key == "position") {
            // Decode stands before `&& ok` so that it still runs, and reports, after an earlier
            // field has failed.
            ok = Codec<Vector3>::Decode(it.value(), part.position, ctx, p) && ok;
        } else if (key == "rotation") {
            ok = Codec<Vector3>::Decode(it.value(), part.rotation, ctx, p) && ok;
        } else if (key == "scale") {
            ok = Codec<Vector3>::Decode(it.value(), part.scale, ctx, p) && ok;
        } else if (key == "color") {
            ok = Codec<Color>::Decode(it.value(), part.color, ctx, p) && ok;
        } else if (key == "segments") {
            if (!Codec<int>::Decode(it.value(), part.segments, ctx, p)) {
                ok = false;
            } else if (part.segments < 3 || part.segments > 64) {
                ctx.Error(p, "segments must be between 3 and 64, got " + std::to_string(part.segments));
                ok = false;
            }
        } else {
            ctx.Error(p, "unknown part field \"" + key + "\"" + DidYouMean(key, kPartKeys));
            ok = false;
        }
    }
    // Tests for the key, not for an empty name, so a shape that was given but wrong is not
    // reported a second time as missing.
    if (!j.contains("shape")) {
        ctx.Error(at, "a part needs a \"shape\" (one of box, cylinder, sphere, capsule, cone, wedge)");
        ok = false;
    }
    return ok;
}

} // namespace

std::unique_ptr<MeshModel> MeshModel::FromJson(const Json& j, const std::string& file, LoadErrors& errors) {
    DecodeContext ctx;
    ctx.errors = &errors;
    ctx.file = file;
    if (!j.is_object()) {
        ctx.Error("", std::string("expected an object with \"parts\", got ") + JsonTypeName(j));
        return nullptr;
    }
    // Cleared by any problem that still lets the remaining parts be checked; the result is then
    // null, but the author of the model sees all those errors in one load.
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "parts") {
            ctx.Error("/" + it.key(), "unknown field \"" + it.key() + "\"" + DidYouMean(it.key(), {"parts"}));
            ok = false;
        }
    auto parts = j.find("parts");
    if (parts == j.end() || !parts->is_array() || parts->empty()) {
        // A missing list is reported at the document root, since there is no /parts to point at; a
        // wrong or empty one is reported at /parts.
        ctx.Error(parts == j.end() ? "" : "/parts", "a model needs a non-empty list of \"parts\"");
        return nullptr;
    }
    std::vector<Vector3> verts, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> tris;
    for (size_t i = 0; i < parts->size(); ++i) {
        Part part;
        if (!ReadPart((*parts)[i], part, ctx, "/parts/" + std::to_string(i))) {
            ok = false;
            continue;
        }
        AppendPart(part, verts, normals, uv, colors, tris);
    }
    if (!ok)
        return nullptr;
    auto mesh = std::make_shared<Mesh>();
    // Vertices go in first, because the other setters check their arrays against the vertex count
    // and refuse a mismatch.
    mesh->SetVertices(std::move(verts));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(tris));
    auto model = std::make_unique<MeshModel>();
    model->kind = "model";
    model->mesh = std::move(mesh);
    return model;
}

std::unique_ptr<Asset> MeshModel::Load(const std::string& fullPath, const std::string& assetPath,
                                       AssetDatabase& db, LoadErrors& errors) {
    std::string display = db.DisplayName(fullPath);
    std::optional<Json> j = AssetDatabase::ReadJson(fullPath, display, errors);
    if (!j)
        return nullptr;
    std::unique_ptr<MeshModel> m = FromJson(*j, display, errors);
    // Messages use the display name, while the asset itself is known by `assetPath`, which only a
    // successful load gets.
    if (m)
        m->path = assetPath;
    return m;
}

} // namespace hh
