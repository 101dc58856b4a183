#include "flow/DSingleton.h"

#include "helper/ComponentSingleton.h"
#include "platform/data/Reflect.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// A service that counts its own creation steps, which run even on a doomed duplicate.
class Service : public DSingleton<Service> {
public:
    int ownSteps = 0;
    void Awake() override {
        DSingleton<Service>::Awake();
        ++ownSteps;
    }
    // Class-wide state outlives a test's world; start each test from a clean slot.
    static void ResetSlot() {
        m_Instance = nullptr;
        m_IsNeedDestroyRef = false;
    }
};

// Asks for the service during its own creation, before the service's creation has run.
class Asker : public hh::Behaviour {
public:
    hh::Ref<Service> seen;
    void Awake() override { seen = Service::I(); }
};

class Tool : public Varnok::Helper::ComponentSingleton<Tool> {};
class Gadget : public Varnok::Helper::ComponentSingleton<Gadget> {};

class Singletons : public ::testing::Test {
protected:
    void SetUp() override {
        hh::Reflect<Service>("Service").Field("m_IsNeedDestroy", &Service::m_IsNeedDestroy);
        hh::Reflect<Asker>("Asker");
        hh::Reflect<Tool>("Tool"); // Gadget stays unregistered: its name comes from the class
        Service::ResetSlot();
    }
    hh::test::TestWorld tw;
};

TEST_F(Singletons, DSingleton_SecondCopy_RunsItsOwnStepsThenGoesAtTheEndOfTheFrame) {
    hh::GameObject* first = tw.Spawn(R"({"name": "First", "components": [{"type": "Service"}]})");
    hh::GameObject* second = tw.Spawn(R"({"name": "Second", "components": [{"type": "Service"}]})");
    Service* dup = second->GetComponent<Service>();
    EXPECT_EQ(dup->ownSteps, 1) << "the subclass step still runs on the duplicate";
    EXPECT_TRUE(second->isDestroyed());
    EXPECT_TRUE(first->isKeptAcrossLoads());
    tw.Step();
    EXPECT_EQ(tw->Find("Second"), nullptr);
    EXPECT_EQ(Service::I(), first->GetComponent<Service>());
}

TEST_F(Singletons, DSingleton_AccessorBeforeCreation_FindsAndKeepsTheRootCopy_WhichThenStays) {
    // Asker comes first on the object, so the accessor runs before the service's own Awake; the
    // copy asks to go with its scene, but the class-wide switch is still false at that moment.
    hh::GameObject* go = tw.Spawn(R"({"name": "Svc", "components": [{"type": "Asker"},
        {"type": "Service", "m_IsNeedDestroy": true}]})");
    Service* svc = go->GetComponent<Service>();
    EXPECT_EQ(go->GetComponent<Asker>()->seen.get(), svc);
    EXPECT_TRUE(go->isKeptAcrossLoads());
    EXPECT_FALSE(go->isDestroyed()) << "finding itself registered, the copy does nothing more";
    EXPECT_EQ(svc->ownSteps, 1);
}

TEST_F(Singletons, DSingleton_AccessorDoesNotKeepAChildCopy) {
    hh::GameObject* root = tw.Spawn(R"({"name": "Root", "components": [{"type": "Asker"}],
        "children": [{"name": "Svc", "components": [{"type": "Service"}]}]})");
    EXPECT_TRUE(root->GetComponent<Asker>()->seen);
    EXPECT_FALSE(root->isKeptAcrossLoads());
}

TEST_F(Singletons, DSingleton_DestroyedRegisteredCopy_EmptiesTheSlot_AndTheNextCopyRegisters) {
    hh::GameObject* first = tw.Spawn(R"({"name": "First", "components": [{"type": "Service"}]})");
    tw->Destroy(first);
    tw.Step();
    EXPECT_EQ(Service::I(), nullptr) << "nothing left to find";
    hh::GameObject* next = tw.Spawn(R"({"name": "Next", "components": [{"type": "Service"}]})");
    EXPECT_FALSE(next->isDestroyed());
    EXPECT_EQ(Service::I(), next->GetComponent<Service>());
}

TEST_F(Singletons, DSingleton_SceneReload_KeepsTheSurvivorOrRegistersTheNewScenesCopy) {
    struct Case {
        bool needDestroy;
        bool survivorStays;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.needDestroy);
        Service::ResetSlot();
        hh::test::TestWorld w;
        int loads = 0;
        std::string json =
            std::string(R"({"name": "Svc", "components": [{"type": "Service", "m_IsNeedDestroy": )") +
            (c.needDestroy ? "true" : "false") + "}]}";
        w->SetSceneLoader([&](hh::World&, const std::string&) {
            ++loads;
            return w.Spawn(json) != nullptr;
        });
        ASSERT_TRUE(w->LoadSceneNow("Play"));
        // A weak handle: a new copy may be made at the address the destroyed one had.
        hh::Ref<Service> original(Service::I());
        w->LoadScene("Play");
        w.Step(); // the reload happens at the end of this frame
        w.Step(); // a duplicate goes at the end of the next
        EXPECT_EQ(loads, 2);
        EXPECT_EQ(w->FindObjectsOfType<Service>().size(), 1u);
        EXPECT_EQ(static_cast<bool>(original), c.survivorStays);
        EXPECT_EQ(original && Service::I() == original.get(), c.survivorStays);
        EXPECT_NE(Service::I(), nullptr);
    }
}

TEST_F(Singletons, ComponentSingleton_MakesItsObjectWhenNoneExists_NamedAfterTheClass) {
    Tool* tool = Tool::I();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->name(), "Tool");
    EXPECT_TRUE(tool->gameObject().isKeptAcrossLoads());
    EXPECT_EQ(Tool::I(), tool);
    EXPECT_EQ(Gadget::I()->name(), "Gadget") << "an unregistered class is named after its C++ name";
}

TEST_F(Singletons, ComponentSingleton_RemovesDuplicates_AndReplacesADestroyedCopy) {
    hh::Ref<Tool> tool = Tool::I();
    hh::GameObject* other = tw->CreateGameObject("Other");
    other->AddComponent<Tool>();
    EXPECT_TRUE(other->isDestroyed());
    tw->Destroy(&tool->gameObject());
    tw.Step();
    EXPECT_FALSE(tool);
    hh::Ref<Tool> again = Tool::I();
    EXPECT_TRUE(again) << "the stale slot reads as none and is filled again";
    EXPECT_EQ(tw->FindObjectsOfType<Tool>().size(), 1u);
}

} // namespace
