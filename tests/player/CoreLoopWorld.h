#pragma once

#include "flow/GameManager.h"
#include "flow/RegisterGameTypes.h"
#include "platform/anim/Animator.h"
#include "platform/anim/RegisterAnimTypes.h"
#include "platform/data/Reflect.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/ui/RegisterUiTypes.h"
#include "player/RegisterCoreLoopTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace coreloop {

// The silhouettes' renderers are the engine's own (the name stays for the tests that use it).
using FakeMeshRenderer = hh::MeshRenderer;

// A headless world with physics and animation and the game's types, plus the scene services
// the player and the home look up: a game manager in `state` and a UI manager with a start page.
class CoreLoopWorld : public ::testing::Test {
protected:
    void SetUp() override {
        hh::RegisterPhysicsTypes();
        hh::RegisterAnimTypes();
        hh::RegisterUiTypes();
        RegisterGameTypes();
        RegisterCoreLoopTypes();
        hh::RegisterRenderTypes();
        tw = std::make_unique<hh::test::TestWorld>();
        (*tw)->AddModule<hh::PhysicsWorld>();
        (*tw)->AddModule<hh::AnimatorSystem>();
    }
    void TearDown() override { tw.reset(); }

    GameManager* SpawnServices(const std::string& state = "Playing") {
        hh::GameObject* gm = tw->Spawn(R"({"name": "GameManager", "components": [
            {"type": "GameManager", "m_IsNeedDestroy": true, "m_gameState": ")" +
                                       state + R"("}]})");
        tw->Spawn(R"({"name": "UIManager", "components": [
            {"type": "UIManager", "m_IsNeedDestroy": true,
             "m_listUIPage": [{"ref": "UIStart", "component": "UIStart"}]}],
            "children": [{"name": "UIStart", "components": [{"type": "UIConfig", "m_type": "UIStart"},
                          {"type": "UIStart", "m_dragtomove": {"ref": "UIStart/Hint"}}],
                          "children": [{"name": "Hint"}]}]})");
        return gm ? gm->GetComponent<GameManager>() : nullptr;
    }

    // A player at `position` (x y z) with a scan of the given reach.
    hh::GameObject* SpawnPlayer(const std::string& position = "[0, 0, 0]", float radius = 2,
                                float angle = 120) {
        return tw->Spawn(R"({"name": "Player", "layer": "Player", "position": )" + position + R"(,
          "components": [
            {"type": "Rigidbody", "freezeRotation": true, "useGravity": false},
            {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.5, "height": 2},
            {"type": "MainChar", "m_MoveSpeed": 10, "m_timeRayOff": 0.5, "m_timeHidden": 5,
             "m_body": {"ref": "Body"}, "m_anim": {"ref": "Body", "component": "Animator"}}],
          "children": [
            {"name": "Scan", "components": [{"type": "DFieldOfView", "m_viewRadius": )" +
                         std::to_string(radius) + R"(, "m_viewAngle": )" + std::to_string(angle) + R"(}]},
            {"name": "Body", "components": [{"type": "Animator", "controller": {"controller": "anim/player"}}]}]})");
    }

    hh::GameObject* SpawnItem(const std::string& position, const std::string& furniture = "armchair") {
        return tw->Spawn(R"({"name": "Item", "prefab": "loot/furniture-item", "position": )" + position +
                         R"(, "components": [{"type": "RealObstacles", "m_Obstacle": {"furniture": ")" +
                         furniture + R"("}}]})");
    }

    // One touch event for touch 0, then one frame so the game sees it.
    void Touch(hh::InputEvent::Type type, float x = 0, float y = 0) {
        hh::InputEvent e;
        e.type = type;
        e.position = {x, y};
        tw->world().input().Queue(e);
        tw->Step();
    }

    std::unique_ptr<hh::test::TestWorld> tw;
};

} // namespace coreloop
