#pragma once

#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/data/Asset.h"
#include "platform/data/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace hh {

// Key poses of one named child over time: local position and/or local rotation (Euler degrees).
struct AnimationTrack {
    std::string path; // child path from the animated object ("Hinge", "Body/ArmL"); "" is itself
    std::vector<std::pair<float, Vector3>> position;
    std::vector<std::pair<float, Vector3>> rotation;
};

struct AnimationClipData {
    float duration = 0; // seconds; the longest track when not given
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

struct AnimatorState {
    std::string name;
    AnimationClipData clip;
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

// From a state (or from any state when `from` is empty) to another, when the trigger is set
// (if one is named) and every bool condition holds. Checked in file order; the first wins.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
    std::vector<AnimatorCondition> conditions;
};

// An animation controller: parameters, states with their clips, transitions. Written as
//   {"parameters": {"Running": "bool", "Open": "trigger"}, "default": "Closed",
//    "states": [{"name": "Closed", "clip": {"tracks": [{"path": "Hinge", "rotation": [[0, [0, 0, 0]]]}]}}],
//    "transitions": [{"from": "Closed", "to": "Open", "trigger": "Open"},
//                    {"from": "any", "to": "Run", "when": {"Running": true}}]}
// Track keys are [time, [x, y, z]] pairs in ascending time.
class AnimatorController final : public Asset {
public:
    enum class ParamType { Bool, Trigger };
    struct Parameter {
        std::string name;
        ParamType type;
    };

    std::vector<Parameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    const Parameter* FindParameter(const std::string& name) const;
    int FindState(const std::string& name) const; // -1 when none

    // Every problem is reported with its JSON pointer; nothing is half-built.
    static Result<std::unique_ptr<AnimatorController>> FromJson(const Json& j);
};

} // namespace hh
