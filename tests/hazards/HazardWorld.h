#pragma once

#include "neighbours/NeighbourWorld.h"
#include "platform/render/RegisterRenderTypes.h"

#include <cstring>
#include <string>

namespace hazards {

// The neighbours' world (physics, navigation, animation, the game's types) with the render
// types, which the hazard and wrecker templates use for their looks.
class HazardWorld : public neighbours::NeighbourWorld {
protected:
    void SetUp() override {
        NeighbourWorld::SetUp();
        hh::RegisterRenderTypes();
    }

    // A ground slab on the "Ground" layer; `tag` decides whether the camera counts it as ground.
    hh::GameObject* SpawnSlab(const std::string& position, const std::string& layer = "Ground",
                              const std::string& tag = "Ground") {
        return tw->Spawn(R"({"name": "Slab", "tag": ")" + tag + R"(", "layer": ")" + layer +
                         R"(", "position": )" + position +
                         R"(, "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})");
    }

    // Is the silhouette (any mesh renderer under `go`) switched on?
    static bool Shown(const hh::GameObject& go) {
        for (hh::Behaviour* b : go.GetComponentsInChildren<hh::Behaviour>())
            if (std::strcmp(b->TypeName(), "MeshRenderer") == 0 && b->enabled())
                return true;
        return false;
    }
};

} // namespace hazards
