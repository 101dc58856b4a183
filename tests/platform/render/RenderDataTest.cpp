// Models, materials and textures named in data, renderers' materials and the draw list.
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/render/RenderSystem.h"
#include "support/TestWorld.h"
#include "support/TinyPng.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace hh {
namespace {

// Each test gets its own small data directory and a world opened on it. The files cover good and
// broken input for models and materials, so a test only names the asset it wants.
class RenderData : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        // The test's name is part of the path, so different tests do not write into each other's
        // directory.
        dir = std::filesystem::temp_directory_path() /
              ("hh-render-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // create_directories makes missing parents too, so materials/ground also provides the
        // materials directory that the files below need.
        for (const char* sub : {"models", "materials/ground", "textures/beam"})
            std::filesystem::create_directories(dir / sub);
        // The box is centred at height 0.5 and the cylinder stands 2 along x; the merged bounds
        // checked later follow from these numbers. One colour is written as hex and the other as a
        // list, so both forms are read.
        std::ofstream(dir / "models/stool.model.json") << R"({"parts": [
            {"shape": "box", "position": [0, 0.5, 0], "color": "#ff0000"},
            {"shape": "cylinder", "position": [2, 0.5, 0], "scale": [1, 1, 1], "color": [0, 1, 0], "segments": 8}]})";
        // The first part is valid and only the second is misspelt, so the error has to name index
        // 1.
        std::ofstream(dir / "models/broken.model.json")
            << R"({"parts": [{"shape": "box"}, {"shape": "cylindre"}]})";
        // Assets are named by their path under the kind's directory without the suffix: beam/0 is
        // textures/beam/0.png.
        std::ofstream(dir / "materials/ground/grass.material.json")
            << R"({"color": "#336633", "texture": {"texture": "beam/0"}})";
        std::ofstream(dir / "materials/ground/sand.material.json") << R"({"color": [1, 1, 0]})";
        std::ofstream(dir / "materials/cone.material.json")
            << R"({"color": [1, 0, 0, 0.4], "transparent": true})";
        std::ofstream(dir / "materials/typo.material.json") << R"({"colour": [1, 0, 0]})";
        std::ofstream(dir / "textures/beam/0.png", std::ios::binary) << test::TinyPng(64, 16);
        std::ofstream(dir / "textures/beam/1.png", std::ios::binary) << test::TinyPng(32, 8);
        // Every stream above is a temporary that closes at the end of its statement, so the files
        // are complete on disk before the world is opened on them.
        tw = std::make_unique<test::TestWorld>(1, dir.string());
    }
    void TearDown() override {
        // The world goes first, so it is no longer there when its data directory is removed.
        tw.reset();
        std::filesystem::remove_all(dir);
    }
    // Gives null when the material fails to load or is of another type. Loading a path again gives
    // the same object, so tests can compare these pointers with what a renderer holds. The caller
    // does not own the result.
    const Material* LoadMaterial(const std::string& path) {
        return dynamic_cast<const Material*>(tw->assets().Load("material", path, nullptr));
    }
    std::filesystem::path dir;
    std::unique_ptr<test::TestWorld> tw;
};

TEST_F(RenderData, ModelMergesItsPartsWithTheirColours) {
    GameObject* go = tw->Spawn(R"({"name": "Stool", "components": [
        {"type": "MeshFilter", "model": {"model": "stool"}}, {"type": "MeshRenderer"}]})");
    ASSERT_NE(go, nullptr);
    std::shared_ptr<const Mesh> mesh = go->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    // The same shapes built on their own give the expected counts. The sum holds only if merging
    // keeps every vertex, without welding or dropping any.
    int boxVerts = Mesh::BuildBox(Vector3::one()).vertexCount();
    int cylVerts = Mesh::BuildCylinder(8, 0.5f, 1).vertexCount();
    ASSERT_EQ(mesh->vertexCount(), boxVerts + cylVerts);
    ASSERT_EQ(mesh->colors().size(), static_cast<size_t>(mesh->vertexCount()));
    EXPECT_EQ(mesh->colors().front(), Color(1, 0, 0));
    // Vertices follow the order of the parts, so the cylinder's first one comes right after the
    // box's last.
    EXPECT_EQ(mesh->colors()[static_cast<size_t>(boxVerts)], Color(0, 1, 0));
    EXPECT_EQ(mesh->colors().back(), Color(0, 1, 0));
    for (int t : mesh->triangles())
        ASSERT_LT(t, mesh->vertexCount());
    // The box reaches from -0.5 to 0.5 along x and the cylinder from 1.5 to 2.5. Both span 0 to 1
    // in height: a cylinder part is 1 high, while the standard cylinder primitive is 2.
    EXPECT_NEAR(mesh->bounds().min().x, -0.5f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().min().y, 0.0f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().max().x, 2.5f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().max().y, 1.0f, 1e-5f);

    go->transform().SetPosition({10, 0, 0});
    // The renderer's bounds follow the transform at once, without a frame: -0.5 and 2.5 move by 10
    // to 9.5 and 12.5.
    Aabb world = go->GetComponent<MeshRenderer>()->bounds();
    EXPECT_NEAR(world.min().x, 9.5f, 1e-4f);
    EXPECT_NEAR(world.max().x, 12.5f, 1e-4f);
}

TEST_F(RenderData, BadModelPartsAreReportedWithTheirPointers) {
    struct Case {
        const char* json;
        const char* pointer;
        const char* message; // a part of the message
    };
    // Each case has a single fault, so exactly one error is due. The pointer names the field at
    // fault, or the part itself when the shape is missing and there is no field to point at.
    const Case cases[] = {
        {R"({"parts": [{"shape": "box"}, {"shape": "cylindre"}]})", "/parts/1/shape",
         "unknown shape \"cylindre\" (did you mean \"cylinder\"?)"},
        {R"({"parts": [{"shape": "box", "scale": "big"}]})", "/parts/0/scale",
         "expected a list of 3 numbers"},
        {R"({"parts": [{"shape": "box", "colr": "#ffffff"}]})", "/parts/0/colr", "(did you mean \"color\"?)"},
        {R"({"parts": [{"position": [0, 0, 0]}]})", "/parts/0", "needs a \"shape\""},
        {R"({"parts": [{"shape": "sphere", "segments": 2}]})", "/parts/0/segments", "between 3 and 64"},
        {R"({"parts": []})", "/parts", "non-empty list"},
    };
    for (const Case& c : cases) {
        LoadErrors errors;
        // One bad part fails the whole model; the valid parts beside it are not returned as a
        // partial mesh.
        EXPECT_EQ(MeshModel::FromJson(Json::parse(c.json), "m.model.json", errors), nullptr) << c.json;
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_EQ(errors.all()[0].pointer, c.pointer) << c.json;
        EXPECT_NE(errors.all()[0].message.find(c.message), std::string::npos) << errors.all()[0].message;
    }
    // Named from a component, the broken file fails the field and keeps its own errors.
    std::vector<std::string> errors =
        tw->Errors(R"({"components": [{"type": "MeshFilter", "model": {"model": "broken"}}]})");
    ASSERT_EQ(errors.size(), 1u);
    // rfind from position 0 tests for a prefix, so the wording after the pointer is left open
    // here.
    EXPECT_EQ(errors[0].rfind("/components/0/model: ", 0), 0u) << errors[0];
    ASSERT_FALSE(tw->assets().errors().empty());
    // The asset's own error carries the file name and a pointer within that file, while the
    // component's error points into the object that named it.
    EXPECT_EQ(
        tw->assets().errors().all()[0].Format(),
        "models/broken.model.json: /parts/1/shape: unknown shape \"cylindre\" (did you mean \"cylinder\"?)");
}

TEST_F(RenderData, MaterialFilesReadTheirFieldsAndTexture) {
    const Material* grass = LoadMaterial("ground/grass");
    ASSERT_NE(grass, nullptr);
    // The green byte of #336633 is 0x66, or 102 of 255, which is 0.4.
    EXPECT_NEAR(grass->color.g, 0x66 / 255.0f, 1e-5f);
    // Asserted rather than expected, because the next lines read through the reference.
    ASSERT_TRUE(grass->mainTexture);
    EXPECT_EQ(grass->mainTexture->width, 64);
    EXPECT_EQ(grass->mainTexture->height, 16);
    EXPECT_EQ(grass->queue(), Material::kGeometryQueue);
    const Material* cone = LoadMaterial("cone");
    ASSERT_NE(cone, nullptr);
    EXPECT_TRUE(cone->transparent);
    // The queue follows from the transparent flag, and the draw list puts such materials last.
    EXPECT_EQ(cone->queue(), Material::kTransparentQueue);

    // An unknown field fails the whole material instead of being skipped, so a misspelt colour
    // cannot pass as the default one.
    EXPECT_EQ(LoadMaterial("typo"), nullptr);
    ASSERT_FALSE(tw->assets().errors().empty());
    // Errors are kept in the order they arise, so the newest is at the back.
    EXPECT_EQ(tw->assets().errors().all().back().Format(),
              "materials/typo.material.json: /colour: unknown field \"colour\" on Material (did you mean "
              "\"color\"?)");
}

// Two renderers share the grass asset; one of them is tinted and retextured through its own
// instance, then swapped to another level material.
TEST_F(RenderData, MaterialInstanceChangesOneRendererOnly) {
    const char* ground = R"({"components": [{"type": "MeshFilter", "primitive": "Plane"},
        {"type": "MeshRenderer", "sharedMaterial": {"material": "ground/grass"}}]})";
    MeshRenderer* a = tw->Spawn(ground)->GetComponent<MeshRenderer>();
    MeshRenderer* b = tw->Spawn(ground)->GetComponent<MeshRenderer>();
    const Material* grass = LoadMaterial("ground/grass");
    // Without an instance the renderer uses the shared asset itself, not a copy of it.
    ASSERT_EQ(a->currentMaterial(), grass);
    const Texture* frame1 = dynamic_cast<const Texture*>(tw->assets().Load("texture", "beam/1", nullptr));
    ASSERT_NE(frame1, nullptr);

    // Calling material() gives this renderer an instance of its own to write to. From then on
    // currentMaterial() is that instance, while sharedMaterial still names the asset.
    a->material().color = Color::red();
    a->material().mainTexture.asset = frame1;
    EXPECT_NE(a->currentMaterial(), grass);
    EXPECT_EQ(a->currentMaterial()->color, Color::red());
    EXPECT_EQ(a->currentMaterial()->mainTexture.get(), frame1);
    EXPECT_EQ(a->sharedMaterial.get(), grass);
    // Both ways of leaking are checked: the asset must keep its colour and texture, and the other
    // renderer must still use the asset.
    EXPECT_NE(grass->color, Color::red()) << "the shared asset was written";
    EXPECT_EQ(grass->mainTexture->width, 64);
    EXPECT_EQ(b->currentMaterial(), grass);

    const Material* sand = LoadMaterial("ground/sand");
    // Setting a material drops the instance, so the red tint and the swapped texture do not carry
    // over to sand.
    a->SetMaterial(sand);
    EXPECT_FALSE(a->hasMaterialInstance());
    EXPECT_EQ(a->currentMaterial(), sand);
    // What Make returns is a temporary that ends with this statement, so the renderer has to hold
    // the material itself for the next line to read it.
    a->SetMaterial(Material::Make(Color::black()));
    EXPECT_EQ(a->currentMaterial()->color, Color::black()) << "a run-time material is kept alive";
}

// Renderers switched off, inactive objects and children of inactive parents drop out; what is
// left comes opaque first, transparent last, creation order within each.
TEST_F(RenderData, DrawListHoldsOnlyActiveEnabledRenderers) {
    // The cone is spawned first but expected last, so the list cannot simply be in creation order.
    GameObject* cone = tw->Spawn(R"({"name": "Cone", "components": [{"type": "MeshFilter"},
        {"type": "MeshRenderer", "sharedMaterial": {"material": "cone"}}]})");
    GameObject* box = tw->Spawn(R"({"name": "Box", "position": [1, 2, 3], "components": [
        {"type": "MeshFilter", "primitive": "Cube"}, {"type": "MeshRenderer"}]})");
    GameObject* silhouette = tw->Spawn(R"({"name": "Slot", "components": [
        {"type": "MeshFilter", "primitive": "Cube"}, {"type": "MeshRenderer"}],
        "children": [{"name": "Inner", "components": [{"type": "MeshFilter", "primitive": "Sphere"}, {"type": "MeshRenderer"}]}]})");
    GameObject* beam = tw->Spawn(R"({"name": "Beam", "components": [
        {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 5]], "startWidth": 0.2}]})");
    // This renderer is active and enabled but its filter has no mesh, so it must not appear in any
    // of the lists below.
    GameObject* empty =
        tw->Spawn(R"({"name": "NoMesh", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}]})");
    ASSERT_TRUE(cone && box && silhouette && beam && empty);

    // The cone's mesh is built at run time and handed over once.
    auto coneMesh = std::make_shared<Mesh>();
    // The filter takes the mesh while it is still empty and shares it. The vertices and triangles
    // set afterwards reach the draw list without another SetMesh.
    cone->GetComponent<MeshFilter>()->SetMesh(coneMesh);
    // Vertices come before triangles because SetTriangles refuses indices past the vertices
    // present.
    coneMesh->SetVertices({{0, 0, 0}, {-1, 0, 2}, {1, 0, 2}});
    coneMesh->SetTriangles({0, 1, 2});

    // Collects afresh on each call, so every check sees the state of that moment without stepping
    // a frame.
    auto names = [&] {
        std::vector<DrawItem> items;
        RenderSystem::Collect(tw->world(), items);
        std::vector<std::string> out;
        for (const DrawItem& i : items)
            out.push_back(i.source->gameObject().name());
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names(), (V{"Box", "Slot", "Inner", "Beam", "Cone"}));

    // Disabling a renderer removes that one alone; the child's renderer is still drawn.
    // Deactivating the object below takes the child out as well.
    silhouette->GetComponent<MeshRenderer>()->set_enabled(false);
    EXPECT_EQ(names(), (V{"Box", "Inner", "Beam", "Cone"}));
    silhouette->SetActive(false);
    EXPECT_EQ(names(), (V{"Box", "Beam", "Cone"}));
    // Activating the object does not enable its renderer again, so both are needed. Slot then
    // returns to its old place before Inner, since the order is by creation and not by when it was
    // switched on.
    silhouette->SetActive(true);
    silhouette->GetComponent<MeshRenderer>()->set_enabled(true);
    cone->SetActive(false);
    EXPECT_EQ(names(), (V{"Box", "Slot", "Inner", "Beam"}));

    // The cone is still inactive, so the list is Box, Slot, Inner, Beam, and index 3 is the line.
    std::vector<DrawItem> items;
    RenderSystem::Collect(tw->world(), items);
    EXPECT_EQ(items[0].mesh, Mesh::Cube());
    // The item's matrix takes the mesh's origin to the position the box was spawned at.
    EXPECT_EQ(items[0].world.MultiplyPoint3x4(Vector3::zero()), Vector3(1, 2, 3));
    EXPECT_EQ(items[3].kind, DrawItem::Kind::Line);

    // The module keeps the list of the frame.
    RenderSystem& rs = tw->world().AddModule<RenderSystem>();
    tw.get()->Step();
    EXPECT_EQ(rs.drawList().size(), 4u);
}

TEST_F(RenderData, LinePositionsGrowSetAndStayInRange) {
    GameObject* go = tw->Spawn(R"({"name": "Beam", "position": [0, 1, 0], "components": [
        {"type": "LineRenderer", "useWorldSpace": false, "startWidth": 0.5, "endWidth": 0.1}]})");
    LineRenderer* line = go->GetComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 0);
    line->set_positionCount(2);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {0, 0, 4});
    // Index 2 equals the count, so it is the first one out of range. The call logs and changes
    // nothing; it does not grow the line.
    line->SetPosition(2, {9, 9, 9});
    EXPECT_TRUE(tw.get()->log().Contains(
        "LineRenderer.SetPosition: index 2 out of bounds (positionCount 2) on Beam"));
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3(0, 0, 4));
    // Reading out of range gives zero.
    EXPECT_EQ(line->GetPosition(5), Vector3::zero());
    // With useWorldSpace off the points are local, so the object's height of 1 is added.
    EXPECT_EQ(line->WorldPosition(1), Vector3(0, 1, 4));
    // The width runs evenly from 0.5 to 0.1, which makes 0.3 halfway.
    EXPECT_NEAR(line->WidthAt(0.5f), 0.3f, 1e-6f);
    Aabb b = line->bounds();
    // The bounds are padded by half the larger width, 0.25, on every side: 1 - 0.25 is 0.75 in
    // height. The far end gets the same padding though the line is only 0.1 wide there, so z ends
    // at 4.25.
    EXPECT_NEAR(b.min().y, 0.75f, 1e-6f);
    EXPECT_NEAR(b.max().z, 4.25f, 1e-6f);
    // Shrinking keeps the points that remain.
    line->set_positionCount(1);
    EXPECT_EQ(line->GetPosition(0), Vector3::zero());
    // SetPositions sets the count as well, here from 1 to 3, so no call to set_positionCount is
    // needed first.
    line->SetPositions({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    EXPECT_EQ(line->positionCount(), 3);
}

} // namespace
} // namespace hh
