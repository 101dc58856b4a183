/*
 * Checks the order in which the world calls a behaviour's callbacks, and which objects survive
 * deactivation, destruction and a scene load. Objects are spawned from JSON or created by hand,
 * frames are stepped through a TestWorld, and recorders append their callbacks to one list through
 * a global pointer that the fixture sets and clears. A test compares that list with the exact
 * sequence it expects, and reading the list empties it, so the next check sees only later calls.
 * Tests about lifetime mostly watch Ref handles turn false instead.
 */
#include "platform/core/World.h"
#include "platform/data/Reflect.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

// Recorders are created by the world, so they reach the running test's list through this pointer
// instead of a constructor argument.
std::vector<std::string>* g_calls = nullptr;

// Writes "<object>.<callback>" for every callback it receives.
struct Recorder : Behaviour {
    const char* TypeName() const override { return "Recorder"; }
    std::string label;
    void Note(const char* what) {
        // Outside a running test the pointer is null and the call is dropped. An empty label falls
        // back to the object's name, so two recorders on one object write the same text.
        if (g_calls)
            g_calls->push_back((label.empty() ? gameObject().name() : label) + "." + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Spawns a child object from its Update, once.
struct Spawner : Behaviour {
    // Without this flag every later Update would spawn another object.
    bool done = false;
    void Update() override {
        if (done)
            return;
        done = true;
        GameObject* go = world().CreateGameObject("Spawned");
        go->AddComponent<Recorder>();
    }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        // Spawn's JSON names the component by this string, and the registered field lets the JSON
        // set a label.
        Reflect<Recorder>("Recorder").Field("label", &Recorder::label);
        g_calls = &calls;
    }
    // Runs before the fixture's members are destroyed, so a callback made while the world goes
    // down finds null and leaves the list alone.
    void TearDown() override { g_calls = nullptr; }
    // Hands over the calls so far and leaves the list empty. Calling it and ignoring the result
    // discards the calls made during setup.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
    test::TestWorld tw;
};

TEST_F(Lifecycle, CreatedTreeRunsAwakeAndOnEnableInHierarchyOrderThenStartBeforeFirstUpdate) {
    tw.Spawn(R"({"name": "Root", "components": [{"type": "Recorder"}],
                 "children": [{"name": "A", "components": [{"type": "Recorder"}],
                               "children": [{"name": "A1", "components": [{"type": "Recorder"}]}]},
                              {"name": "Off", "active": false, "components": [{"type": "Recorder"}]},
                              {"name": "B", "components": [{"type": "Recorder"}, {"type": "Recorder", "enabled": false}]}]})");
    // The last B.Awake is B's second recorder: a disabled component on an active object wakes but
    // gets no OnEnable. Off is inactive, so it logs nothing. A parent's callbacks come before its
    // child's, and A's whole branch before B.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"Root.Awake", "Root.OnEnable", "A.Awake", "A.OnEnable", "A1.Awake",
                                        "A1.OnEnable", "B.Awake", "B.OnEnable", "B.Awake"}));
    tw.Step();
    // The frame goes phase by phase: every Start in the tree precedes the first Update, and every
    // Update precedes the first LateUpdate. The disabled recorder on B takes no part.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Root.Start", "A.Start", "A1.Start", "B.Start", "Root.Update",
                                                "A.Update", "A1.Update", "B.Update", "Root.LateUpdate",
                                                "A.LateUpdate", "A1.LateUpdate", "B.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsOnTheNextFrame) {
    tw->CreateGameObject("S")->AddComponent<Spawner>();
    tw.Step();
    // Awake and OnEnable come within the frame that creates the object, but it gets neither Update
    // nor LateUpdate in that frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Spawned.Awake", "Spawned.OnEnable"}));
    tw.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Spawned.Start", "Spawned.Update", "Spawned.LateUpdate"}));
}

TEST_F(Lifecycle, ActivationChangesFireEnableAndDisableOnceAndAwakeWaitsForFirstActivation) {
    GameObject* root = tw.Spawn(R"({"name": "Root", "components": [{"type": "Recorder"}],
        "children": [{"name": "Kid", "components": [{"type": "Recorder"}]},
                     {"name": "Sleeper", "active": false, "components": [{"type": "Recorder"}]}]})");
    tw.Step();
    Take();
    root->SetActive(false);
    // The repeated call changes nothing, so only one OnDisable per recorder is expected. Sleeper
    // was never active and gets none.
    root->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Root.OnDisable", "Kid.OnDisable"}));
    tw.Step();
    EXPECT_TRUE(Take().empty()) << "inactive objects get no Update";
    root->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Root.OnEnable", "Kid.OnEnable"}));
    // Root is active again here, so this is Sleeper's first activation. Awake and OnEnable run
    // inside the call, with no step needed.
    root->transform().Find("Sleeper")->gameObject().SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Sleeper.Awake", "Sleeper.OnEnable"}));
    tw.Step();
    EXPECT_EQ(Take().front(), "Sleeper.Start");
}

TEST_F(Lifecycle, DisabledBehaviourStartsOnlyOnceEnabled) {
    GameObject* go = tw->CreateGameObject("G");
    Recorder* r = go->AddComponent<Recorder>();
    // The component was enabled when added, so Awake and OnEnable have already run. Disabling it
    // before the first frame holds Start back through both steps.
    r->set_enabled(false);
    tw.Step(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"G.Awake", "G.OnEnable", "G.OnDisable"}));
    r->set_enabled(true);
    tw.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"G.OnEnable", "G.Start", "G.Update", "G.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    GameObject* root = tw.Spawn(R"({"name": "Root", "components": [{"type": "Recorder"}],
        "children": [{"name": "Kid", "components": [{"type": "Recorder"}]}]})");
    // Refs turn false when their object is destroyed, so they can be tested after the step, when
    // the raw pointer must no longer be used.
    Ref<GameObject> rootRef(root);
    Ref<Recorder> kidRecorder(root->transform().GetChild(0)->gameObject().GetComponent<Recorder>());
    tw.Step();
    Take();
    tw->Destroy(root);
    EXPECT_TRUE(rootRef) << "still alive until the end of the frame";
    EXPECT_TRUE(Take().empty());
    tw.Step();
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(kidRecorder);
    // Root gets both of its callbacks before Kid gets any, so a parent's OnDestroy runs ahead of
    // its child's OnDisable.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Root.OnDisable", "Root.OnDestroy", "Kid.OnDisable",
                                                "Kid.OnDestroy"}));
    EXPECT_EQ(tw->objectCount(), 0u);
}

TEST_F(Lifecycle, DelayedDestroyWaitsItsSecondsAndComponentDestroyLeavesTheObject) {
    GameObject* a = tw->CreateGameObject("A");
    GameObject* b = tw->CreateGameObject("B");
    Ref<Recorder> rb(b->AddComponent<Recorder>());
    Ref<GameObject> ra(a);
    tw->Destroy(a, 0.5f);
    // Only the component goes, at the end of the next step; B itself stays and can still be
    // queried.
    tw->Destroy(rb.get());
    tw.Step();
    EXPECT_FALSE(rb);
    EXPECT_EQ(b->GetComponent<Recorder>(), nullptr);
    // One step and 0.4 s make about 0.42 s, short of the 0.5 s delay. The further 0.2 s brings it
    // to about 0.62 s, past it.
    tw.StepSeconds(0.4);
    EXPECT_TRUE(ra);
    tw.StepSeconds(0.2);
    EXPECT_FALSE(ra);
}

TEST_F(Lifecycle, SceneLoadKeepsExactlyTheKeptRoots) {
    // Stands in for real scene loading: whatever the name, it creates one object, whose presence
    // later shows that the loader ran.
    tw->SetSceneLoader([](World& w, const std::string&) {
        w.CreateGameObject("Fresh");
        return true;
    });
    GameObject* kept = tw->CreateGameObject("Kept");
    GameObject* child = tw->CreateGameObject("Child", &kept->transform());
    GameObject* lost = tw->CreateGameObject("Lost");
    GameObject* lostChild = tw->CreateGameObject("LostChild", &lost->transform());
    tw->DontDestroyOnLoad(kept);
    tw->DontDestroyOnLoad(lostChild); // children cannot be kept on their own
    Ref<GameObject> rk(kept), rc(child), rl(lost), rlc(lostChild);
    tw->LoadScene("Play");
    EXPECT_TRUE(rl) << "the load waits for the end of the frame";
    tw.Step();
    EXPECT_TRUE(rk);
    // Child was never marked itself; it survives because its root was. LostChild was marked, yet
    // goes with its unmarked root.
    EXPECT_TRUE(rc);
    EXPECT_FALSE(rl);
    EXPECT_FALSE(rlc);
    EXPECT_NE(tw->Find("Fresh"), nullptr);
    EXPECT_EQ(tw->activeSceneName(), "Play");
}

// Looks itself up in its Awake, as a singleton accessor does.
struct FindsPeer : Behaviour {
    Recorder* found = nullptr;
    void Awake() override { found = world().FindObjectOfType<Recorder>(); }
};

TEST_F(Lifecycle, ObjectsOfATreeBeingBuiltAreFoundBeforeTheirAwake) {
    Reflect<FindsPeer>("FindsPeer");
    GameObject* root = tw.Spawn(R"({"name": "Root", "components": [{"type": "FindsPeer"}],
        "children": [{"name": "Later", "components": [{"type": "Recorder"}]}]})");
    FindsPeer* f = root->GetComponent<FindsPeer>();
    // Root wakes before its child, so a lookup from its Awake succeeds only if the whole tree
    // exists before the first Awake runs.
    ASSERT_NE(f->found, nullptr);
    EXPECT_EQ(f->found->gameObject().name(), "Later");
    EXPECT_EQ(Take(), (std::vector<std::string>{"Later.Awake", "Later.OnEnable"}))
        << "found before its own Awake";
}

TEST_F(Lifecycle, ComponentLookupsFollowHierarchyOrderAndActivity) {
    GameObject* root = tw.Spawn(R"({"name": "Root", "children": [
        {"name": "Off", "active": false, "components": [{"type": "Recorder", "label": "off"}]},
        {"name": "A", "components": [{"type": "Recorder", "label": "a"}],
         "children": [{"name": "A1", "components": [{"type": "Recorder", "label": "a1"}]}]},
        {"name": "B", "components": [{"type": "Recorder", "label": "b"}]}]})");
    // Joins the labels in list order with a space after each, so one string comparison checks both
    // content and order.
    auto labels = [](const std::vector<Recorder*>& list) {
        std::string s;
        for (Recorder* r : list)
            s += r->label + " ";
        return s;
    };
    EXPECT_EQ(labels(root->GetComponentsInChildren<Recorder>()), "a a1 b ");
    // Passing true includes inactive objects. Off is the first child, so it moves to the front of
    // the list, and also becomes the single result below.
    EXPECT_EQ(labels(root->GetComponentsInChildren<Recorder>(true)), "off a a1 b ");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>()->label, "a");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true)->label, "off");
    GameObject& a1 = root->transform().Find("A/A1")->gameObject();
    // The upward search begins at the object itself, so A1 finds its own recorder and not A's.
    EXPECT_EQ(a1.GetComponentInParent<Recorder>()->label, "a1");
    // Root has no recorder and no parent; those on its children do not count.
    EXPECT_EQ(root->GetComponentInParent<Recorder>(), nullptr);
}

} // namespace
} // namespace hh
