/*
 * Checks the way from JSON text to live game objects: fields, references, template instances,
 * scenes and error messages. The fixture registers small component types by name, writes two
 * templates to a temporary folder and opens a test world on it. Tests then spawn JSON directly or
 * load files through the asset database, and read the resulting components. Registration has to
 * come before any JSON that names a type. Faulty data is expected to come back as messages with a
 * place in the file.
 */
#include "platform/data/Instantiate.h"
#include "platform/data/Reflect.h"
#include "platform/data/Template.h"
#include "support/TestWorld.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace hh {
namespace {

enum class Mode { Patrol, Chase };

// Carries one field for each kind of value the loader is tested on. The defaults differ from the
// values used in the JSON, so a test can tell a field that was read from one that was left alone.
struct Guard : Behaviour {
    const char* TypeName() const override { return "Guard"; }
    float chaseSpeed = 3.5f;
    int rays = 28;
    bool alert = false;
    std::string label;
    Mode mode = Mode::Patrol;
    Vector3 offset;
    Color tint;
    LayerMask mask;
    Ref<GameObject> body;
    Ref<Transform> eye;
    Ref<Guard> buddy;
    std::vector<Ref<Transform>> points;
    std::vector<DataAction> onAlarm;
    AssetRef<Template> spawn;
    // This counter is not registered as a field in SetUp; it changes through Alarm.
    int alarms = 0;
    void Alarm() { ++alarms; }
    void SetAlert(bool v) { alert = v; }
};

// Has no fields, so its mere presence on an object shows that a component was added.
struct Marker : Behaviour {};

// A plain record nested in a component, as level lists and furniture records are.
struct Entry {
    std::string title;
    int weight = 1;
    Ref<GameObject> where;
};
// Holds records rather than single values, so the loader has to go through a list into a
// registered type that is not a component.
struct Catalog : Behaviour {
    std::vector<Entry> entries;
};

class TemplateLoader : public ::testing::Test {
protected:
    // Runs before every test, so the same types are registered again and again within one process.
    // The names given here are the ones the JSON must use and the ones the error messages suggest.
    void SetUp() override {
        ReflectEnum<Mode>("Mode", {{"Patrol", 0}, {"Chase", 1}});
        Reflect<Guard>("Guard")
            .Field("chaseSpeed", &Guard::chaseSpeed)
            .Field("rays", &Guard::rays)
            .Field("alert", &Guard::alert)
            .Field("label", &Guard::label)
            .Field("mode", &Guard::mode)
            .Field("offset", &Guard::offset)
            .Field("tint", &Guard::tint)
            .Field("mask", &Guard::mask)
            .Field("body", &Guard::body)
            .Field("eye", &Guard::eye)
            .Field("buddy", &Guard::buddy)
            .Field("points", &Guard::points)
            .Field("onAlarm", &Guard::onAlarm)
            .Field("spawn", &Guard::spawn)
            .Method("Alarm", &Guard::Alarm)
            .Method("SetAlert", &Guard::SetAlert);
        Reflect<Marker>("Marker");
        Reflect<Entry>("Entry")
            .Field("title", &Entry::title)
            .Field("weight", &Entry::weight)
            .Field("where", &Entry::where);
        Reflect<Catalog>("Catalog").Field("entries", &Catalog::entries);
        dir = std::filesystem::temp_directory_path() /
              ("hh-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "prefabs");
        // Sets rays to 5 where the constructor says 28, so a test can see whether a value came
        // from the template. The reference to Body points inside the template and must be bound
        // anew in each copy.
        Write("prefabs/guard.prefab.json", R"({"name": "Guard", "components": [{"type": "Guard", "rays": 5,
            "body": {"ref": "Body"}}], "children": [{"name": "Body", "children": [{"name": "Eye"}]}]})");
        // This template contains itself, so it can never be expanded; the table of bad data uses
        // it.
        Write("prefabs/loop.prefab.json", R"({"name": "Loop", "children": [{"prefab": "loop"}]})");
        tw = std::make_unique<test::TestWorld>(1, dir.string());
    }
    void TearDown() override {
        // The world goes first, so it and its asset database are gone before the folder they were
        // opened on is deleted.
        tw.reset();
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }

    std::filesystem::path dir;
    std::unique_ptr<test::TestWorld> tw;
};

TEST_F(TemplateLoader, EveryFieldKindIsReadAndReferencesBindWithinTheTree) {
    GameObject* root =
        tw->Spawn(R"({"name": "Yard", "tag": "Neighbor", "layer": "Enemy", "position": [1, 2, 3],
        "rotation": [0, 90, 0], "scale": [2, 2, 2],
        "components": [{"type": "Guard", "chaseSpeed": 5, "rays": 30, "alert": true, "label": "Bob", "mode": "Chase",
            "offset": [0, 1, 0], "tint": "#ff000080", "mask": ["Player", "Enemy"], "body": {"ref": "Body"},
            "eye": {"ref": "Body/Eye"}, "buddy": {"ref": "Other", "component": "Guard"},
            "points": [{"ref": "Body"}, {"ref": ""}],
            "onAlarm": [{"ref": "Other", "component": "Guard", "method": "SetAlert", "arg": true}],
            "spawn": {"prefab": "guard"}}],
        "children": [{"name": "Body", "children": [{"name": "Eye", "active": false}]},
                     {"name": "Other", "components": [{"type": "Guard", "mode": 0}]}]})");
    ASSERT_NE(root, nullptr);
    Guard* g = root->GetComponent<Guard>();
    EXPECT_EQ(root->tag(), "Neighbor");
    // Enemy is layer 9 and Player is layer 8, so the mask checked below has bits 8 and 9 set: 256
    // + 512 = 768.
    EXPECT_EQ(root->layer(), 9);
    // A yaw of 90 degrees turns forward from +z to +x.
    EXPECT_NEAR(root->transform().forward().x, 1.0f, 1e-5);
    EXPECT_FLOAT_EQ(g->chaseSpeed, 5);
    EXPECT_EQ(g->rays, 30);
    EXPECT_TRUE(g->alert);
    EXPECT_EQ(g->label, "Bob");
    EXPECT_EQ(g->mode, Mode::Chase);
    // The last two hex digits of the colour are its alpha: 80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(g->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(g->mask.value, (1 << 8) | (1 << 9));
    // References are compared by address with what Find returns, so a reference to an equal object
    // elsewhere would fail.
    EXPECT_EQ(g->body.get(), &root->transform().Find("Body")->gameObject());
    EXPECT_EQ(g->eye.get(), root->transform().Find("Body/Eye"));
    Guard* other = root->transform().Find("Other")->gameObject().GetComponent<Guard>();
    EXPECT_EQ(g->buddy.get(), other);
    ASSERT_EQ(g->points.size(), 2u);
    // An empty path gives the root here, which is also the object that carries the component.
    EXPECT_EQ(g->points[1].get(), &root->transform());
    ASSERT_EQ(g->onAlarm.size(), 1u);
    // The action must reach the other guard and pass along the argument from the JSON. That
    // guard's alert starts as false, so true proves the call.
    g->onAlarm[0].Invoke();
    EXPECT_TRUE(other->alert);
    ASSERT_TRUE(g->spawn);
    EXPECT_FLOAT_EQ(other->chaseSpeed, 3.5f) << "constructor defaults stay where data is silent";
}

TEST_F(TemplateLoader, TemplateInstancesTakeOverridesAndKeepTheirOwnReferences) {
    // The instance lists a Guard with just chaseSpeed, which changes the template's Guard and
    // leaves its rays at 5. Marker is not in the template, so it is added. Entries under
    // "overrides" reach deeper objects by their path from the instance's root, and "children" adds
    // to the children the template already has.
    GameObject* root = tw->Spawn(R"({"name": "Street", "children": [
        {"prefab": "guard", "name": "Ann", "position": [5, 0, 0],
         "components": [{"type": "Guard", "chaseSpeed": 9}, {"type": "Marker"}],
         "overrides": {"Body/Eye": {"active": false, "components": [{"type": "Marker"}]}},
         "children": [{"name": "Hat"}]},
        {"prefab": "guard"}]})");
    ASSERT_NE(root, nullptr);
    GameObject& ann = root->transform().GetChild(0)->gameObject();
    EXPECT_EQ(ann.name(), "Ann");
    Guard* g = ann.GetComponent<Guard>();
    EXPECT_EQ(g->rays, 5) << "the template's value";
    EXPECT_FLOAT_EQ(g->chaseSpeed, 9) << "the instance's override";
    EXPECT_NE(ann.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(g->body.get(), &ann.transform().Find("Body")->gameObject()) << "bound inside this copy";
    EXPECT_FALSE(ann.transform().Find("Body/Eye")->gameObject().activeSelf());
    EXPECT_NE(ann.transform().Find("Hat"), nullptr);
    GameObject& second = root->transform().GetChild(1)->gameObject();
    // The second instance has no changes of its own. Its body must be its own copy, and its speed
    // the constructor's 3.5, so nothing set on Ann may have leaked into the shared template.
    EXPECT_EQ(second.GetComponent<Guard>()->body.get(), &second.transform().Find("Body")->gameObject());
    EXPECT_FLOAT_EQ(second.GetComponent<Guard>()->chaseSpeed, 3.5f);
}

TEST_F(TemplateLoader, NestedRecordsReadTheirFieldsAndReferences) {
    GameObject* root = tw->Spawn(R"({"name": "Shop", "components": [{"type": "Catalog", "entries": [
        {"title": "Bed", "weight": 3, "where": {"ref": "Back"}}, {"title": "Sofa"}]}],
        "children": [{"name": "Back"}]})");
    ASSERT_NE(root, nullptr);
    const auto& entries = root->GetComponent<Catalog>()->entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].title, "Bed");
    EXPECT_EQ(entries[0].weight, 3);
    EXPECT_EQ(entries[0].where.get(), &root->transform().Find("Back")->gameObject());
    // The second record leaves out its weight, so the default of the record type applies.
    EXPECT_EQ(entries[1].weight, 1);
    // The whole list is compared, so one misspelled key must give exactly one message, with a path
    // that leads through the list into the record.
    EXPECT_EQ(
        tw->Errors(R"({"components": [{"type": "Catalog", "entries": [{"titel": "x"}]}]})"),
        (std::vector<std::string>{
            "/components/0/entries/0/titel: unknown field \"titel\" on Entry (did you mean \"title\"?)"}));
}

// Remembers where it stood when it woke.
struct WhereAwake : Behaviour {
    Vector3 at;
    void Awake() override { at = transform().position(); }
};

TEST_F(TemplateLoader, InstantiateAtAPosePlacesTheRootBeforeAwake) {
    // Registered here because no other test uses the type; it must happen before the waker
    // template is loaded.
    Reflect<WhereAwake>("WhereAwake");
    std::string problem;
    const Template* guard = tw->assets().LoadTemplate("guard", &problem);
    ASSERT_NE(guard, nullptr) << problem;
    GameObject* parent = (*tw)->CreateGameObject("Parent");
    // The parent is far from the origin to tell world from local: the instance must end at x = 1.
    // Had the pose been taken as local, it would be at 101.
    parent->transform().SetPosition({100, 0, 0});
    GameObject* go = Instantiate(guard, {1, 2, 3}, Quaternion::Euler(0, 90, 0), &parent->transform());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->transform().parent(), &parent->transform());
    EXPECT_NEAR(go->transform().position().x, 1, 1e-4);
    EXPECT_NEAR(go->transform().forward().x, 1, 1e-4);
    // This file is written after the fixture opened its world, and the load must still find it.
    Write("prefabs/waker.prefab.json", R"({"name": "Waker", "components": [{"type": "WhereAwake"}]})");
    const Template* waker = tw->assets().LoadTemplate("waker", &problem);
    ASSERT_NE(waker, nullptr) << problem;
    GameObject* moved = InstantiateTemplate(tw->world(), *waker, {5, 0, 5}, Quaternion::identity());
    EXPECT_EQ(moved->GetComponent<WhereAwake>()->at, Vector3(5, 0, 5)) << "the pose is set before Awake";
}

TEST_F(TemplateLoader, BadDataIsReportedWithPointerAndPlainMessage) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The place in a message follows keys and list positions counted from 0, so
    // /components/0/mask/1 is the second entry in the mask of the first component. A near miss in
    // a name brings a suggestion; a wrong type or range says what was expected. References name
    // the path that was not found.
    const Case cases[] = {
        {R"({"components": [{"type": "Guard", "chaseSped": 2}]})",
         "/components/0/chaseSped: unknown field \"chaseSped\" on Guard (did you mean \"chaseSpeed\"?)"},
        {R"({"components": [{"type": "Gaurd"}]})",
         "/components/0/type: unknown component type \"Gaurd\" (did you mean \"Guard\"?)"},
        {R"({"components": [{"type": "Guard", "rays": "many"}]})",
         "/components/0/rays: expected an integer, got a string"},
        {R"({"components": [{"type": "Guard", "rays": 2.5}]})",
         "/components/0/rays: expected an integer, got a number"},
        {R"({"components": [{"type": "Guard", "offset": [1, 2]}]})",
         "/components/0/offset: expected a list of 3 numbers, got a list of 2"},
        {R"({"components": [{"type": "Guard", "mode": "Chasing"}]})",
         "/components/0/mode: unknown Mode \"Chasing\" (did you mean \"Chase\"?)"},
        {R"({"components": [{"type": "Guard", "mode": 7}]})", "/components/0/mode: no Mode has the value 7"},
        {R"({"components": [{"type": "Guard", "mask": ["Player", "Enemyy"]}]})",
         "/components/0/mask/1: unknown layer \"Enemyy\" (did you mean \"Enemy\"?)"},
        {R"({"components": [{"type": "Guard", "body": {"ref": "Nobody"}}]})",
         "/components/0/body: dangling reference: no object at path \"Nobody\""},
        {R"({"components": [{"type": "Guard", "buddy": {"ref": "Kid"}}], "children": [{"name": "Kid"}]})",
         "/components/0/buddy: object \"Kid\" has no Guard component"},
        {R"({"components": [{"type": "Guard", "points": [{"ref": "X"}, {"ref": "Y"}]}], "children": [{"name": "X"}]})",
         "/components/0/points/1: dangling reference: no object at path \"Y\""},
        {R"({"components": [{"type": "Guard", "onAlarm": [{"ref": "", "component": "Guard", "method": "Alrm"}]}]})",
         "/components/0/onAlarm/0/method: no bindable method \"Alrm\" on Guard (did you mean \"Alarm\"?)"},
        {R"({"components": [{"type": "Guard", "spawn": {"prefab": "nothing"}}]})",
         "/components/0/spawn: missing template \"nothing\" (no file prefabs/nothing.prefab.json)"},
        {R"({"components": [{"type": "Guard", "spawn": {"sprit": "x"}}]})",
         "/components/0/spawn: unknown asset kind \"sprit\""},
        {R"({"children": [{"prefab": "loop"}]})",
         "/children/0/prefab: template \"loop\" has errors (see prefabs/loop.prefab.json)"},
        {R"({"tag": "Neighbour"})", "/tag: unknown tag \"Neighbour\" (did you mean \"Neighbor\"?)"},
        {R"({"layer": 40})", "/layer: expected a layer name or a number from 0 to 31"},
        {R"({"positon": [0, 0, 0]})", "/positon: unknown key \"positon\" (did you mean \"position\"?)"},
        {R"({"children": {"name": "x"}})", "/children: expected a list of objects"},
        {R"({"overrides": {"Missing": {"active": false}}})",
         "/overrides/Missing: no object at path \"Missing\" in this template"},
        {R"([1, 2])", "/: expected an object, got a list"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors = tw->Errors(c.json);
        ASSERT_FALSE(errors.empty()) << c.json;
        // Only the first error is compared, so a case may cause further ones without failing.
        std::string got = errors[0];
        // A fault of the whole document may come with an empty place, as in ": expected an object,
        // got a list". The slash is put in front so that it matches the table's "/: " form.
        // Calling rfind with position 0 tests just the start of the string.
        if (got.rfind("/", 0) != 0 && got.rfind(":", 0) == 0)
            got = "/" + got;
        if (got.rfind(": ", 0) == 0)
            got = "/" + got;
        EXPECT_EQ(got, c.error) << c.json;
    }
}

TEST_F(TemplateLoader, ScenesBuildRootsInOrderAndLoadThroughTheWorld) {
    Write("scenes.keep", "");
    // The fixture creates just the prefabs folder, and Write does not create folders, so this one
    // is needed before the scene is written.
    std::filesystem::create_directories(dir / "scenes");
    // A refers to an object under B, which comes later in the list. The reference can therefore be
    // bound only once all the roots are built, and its path begins with the name of a root.
    Write("scenes/Yard.scene.json", R"({"name": "Yard", "objects": [
        {"name": "A", "components": [{"type": "Guard", "buddy": {"ref": "B/Kid", "component": "Guard"}}]},
        {"name": "B", "children": [{"name": "Kid", "components": [{"type": "Guard"}]}]}]})");
    // Connects the world's scene loading to the files of this database, so it comes before the
    // first LoadSceneNow.
    UseSceneFiles(tw->world(), tw->assets());
    ASSERT_TRUE(tw->world().LoadSceneNow("Yard"));
    ASSERT_EQ(tw->world().roots().size(), 2u);
    Guard* a = tw->world().roots()[0]->GetComponent<Guard>();
    EXPECT_EQ(a->buddy.get(), tw->world().FindByPath("B/Kid")->GetComponent<Guard>());
    // An unknown scene name is answered with false, not with an exception.
    EXPECT_FALSE(tw->world().LoadSceneNow("Nowhere"));
}

} // namespace
} // namespace hh

namespace hh {
namespace {

// A number no double can hold is reported like any other fault of the file.
TEST_F(TemplateLoader, NumberOutOfRangeInAFileIsReported) {
    // The largest double is about 1.8e308, so this number is well-formed JSON text but has no
    // finite value to store.
    Write("prefabs/huge.prefab.json", R"({"name": "Huge", "position": [1e99999, 0, 0]})");
    std::string problem;
    EXPECT_EQ(tw->assets().LoadTemplate("huge", &problem), nullptr);
    // Asserted, because calling back on an empty list is undefined.
    ASSERT_FALSE(tw->assets().errors().empty());
    EXPECT_EQ(tw->assets().errors().all().back().file, "prefabs/huge.prefab.json");
    // The message is the one for a file that cannot be parsed, so the fault is put down to the
    // file as a whole and not to the position field.
    EXPECT_NE(tw->assets().errors().all().back().message.find("not valid JSON"), std::string::npos);
}

} // namespace
} // namespace hh
