/*
 * Sets up a simulated world in which a neighbour can live, with the navigation and neighbour types
 * registered so that the JSON in the helpers can name them. A test spawns its ground, walls and
 * neighbour, bakes if paths are needed, and then steps the world. The helpers share the world `tw`
 * and the navigation module that SetUp adds to it.
 */
#pragma once

#include "helper/MFieldOfView.h"
#include "neighbours/NeighBors.h"
#include "neighbours/NeighBorsHome.h"
#include "neighbours/RegisterNeighbourTypes.h"
#include "neighbours/StateMachine.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/navigation/NavigationWorld.h"
#include "player/CoreLoopWorld.h"

#include <algorithm>
#include <string>

namespace neighbours {

// The core loop's world plus navigation and the neighbours' types: ground, services, and
// helpers to place a house with one neighbour, the player and furniture.
class NeighbourWorld : public coreloop::CoreLoopWorld {
protected:
    void SetUp() override {
        CoreLoopWorld::SetUp();
        hh::RegisterNavigationTypes();
        RegisterNeighbourTypes();
        nav = &(*tw)->AddModule<hh::NavigationWorld>();
        // SpawnWall names this layer as text, while a test's layer mask uses the index, as in 1 <<
        // 11, so the two must agree.
        tw->settings().layers[11] = "Wall";
        tw->settings().layers[12] = "Obstacle";
    }

    // The box is 1 thick and centred at y -0.5, which puts its top at y 0.
    void SpawnGround() {
        tw->Spawn(R"({"name": "Ground", "tag": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
                     "components": [{"type": "BoxCollider", "size": [80, 1, 80], "navigation": true}]})");
    }

    // A house named `host` at `position` with a neighbour standing at `at`, facing `yaw`.
    NeighBors* SpawnNeighbour(const std::string& host = "Bob", const std::string& position = "[0, 0, 0]",
                              const std::string& at = "[0, 0, 0]", float yaw = 0) {
        hh::GameObject* house = tw->Spawn(R"({"name": "House", "prefab": "neighbours/neighbour-house",
            "position": )" + position + R"(, "components": [{"type": "NeighBorsHome", "hostName": ")" +
                                          host + R"("}]})");
        hh::GameObject* n =
            tw->Spawn(R"({"name": "Neighbour", "prefab": "neighbours/neighbour", "position": )" + at +
                      R"(, "rotation": [0, )" + std::to_string(yaw) + R"(, 0]})");
        NeighBors* nb = n->GetComponent<NeighBors>();
        nb->home = house->GetComponent<NeighBorsHome>();
        return nb;
    }

    // The collider's centre is raised by 1, so a wall of height 2 stands from y 0 to y 2.
    hh::GameObject* SpawnWall(const std::string& position, const std::string& size) {
        return tw->Spawn(R"({"name": "Wall", "layer": "Wall", "position": )" + position +
                         R"(, "components": [{"type": "BoxCollider", "center": [0, 1, 0], "size": )" + size +
                         "}]}");
    }

    // Bakes the world as it is now, so ground and walls must be spawned first.
    void Bake() { ASSERT_TRUE(nav->Bake(tw->world()).ok()); }

    int Count(const std::string& line) {
        const auto& lines = tw->log().Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    // False without a machine or a current state, because dynamic_cast of null gives null.
    template <class S> static bool In(NeighBors& n) {
        return n.stateMachine && dynamic_cast<S*>(n.stateMachine->currentState.get()) != nullptr;
    }

    hh::NavigationWorld* nav = nullptr;
};

} // namespace neighbours
