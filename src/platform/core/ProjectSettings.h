#pragma once

#include "platform/core/Math.h"

#include <array>
#include <string>
#include <vector>

namespace hh {

// Project-wide settings from assets/project.json.
class ProjectSettings {
public:
    ProjectSettings();

    std::array<std::string, 32> layers; // "" for unnamed layers
    std::vector<std::string> tags;      // "Untagged" and the game's own
    float fixedDeltaTime = 0.02f;       // seconds per physics step
    bool queriesHitTriggers = true;     // do ray and overlap queries report trigger colliders
    Vector2 referenceResolution{1080, 1920};
    std::string startScene = "Play";
    float navAgentRadius = 0.5f; // metres
    float navAgentHeight = 2.0f;
    float navAgentMaxClimb = 0.4f;
    float touchSlop = 0; // screen pixels; see InputState::touchSlop

    // -1 when no layer has that name.
    int NameToLayer(const std::string& name) const;
    bool HasTag(const std::string& tag) const;
};

// Layer masks by name, as the game asks for them.
struct LayerMask {
    int value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    operator int() const { return value; }

    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    template <class... Names> static int GetMask(const Names&... names) {
        int mask = 0;
        ((mask |= Bit(NameToLayer(std::string(names)))), ...);
        return mask;
    }

private:
    static int Bit(int layer) { return layer >= 0 && layer < 32 ? (1 << layer) : 0; }
};

// Every layer but 2 ("Ignore Raycast"): the default mask of queries.
constexpr int kDefaultRaycastLayers = ~(1 << 2);

} // namespace hh
