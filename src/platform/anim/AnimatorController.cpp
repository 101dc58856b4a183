/*
 * Turns the JSON description of an animation controller into an AnimatorController, checking it on
 * the way. FromJson reads parameters, then states, then the default, then transitions; that order
 * matters, because the later sections name entries of the earlier ones and are checked through
 * FindParameter and FindState. The first problem ends the parse with its JSON pointer, and the
 * half-filled controller is freed with its unique_ptr. ReadKeys and Within check the clips' keys
 * before they are stored.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>

namespace hh {

namespace {

Error At(const std::string& pointer, const std::string& message) {
    return Error{pointer + ": " + message};
}

// Clip times and poses: seconds of a pose and metres or degrees of a limb's offset. Bounds far
// beyond any clip; 1e39 would otherwise become infinity and every pose between two keys NaN.
constexpr float kMaxClipSeconds = 3600;
constexpr float kMaxPoseValue = 100000;

// Compares as a double, before narrowing, so a huge number is refused rather than turned into
// infinity. The negated test also refuses NaN. The limit applies to both signs, so callers that
// need a time add their own check for negatives; `out` is written only on success.
bool Within(const Json& v, float limit, float& out) {
    if (!v.is_number())
        return false;
    const double d = v.get<double>();
    if (!(d >= -limit && d <= limit))
        return false;
    out = static_cast<float>(d);
    return true;
}

// Keys must not go back in time, but two may share one: times 0, 1, 1, 2 pass and 0, 2, 1 fail. An
// empty list is valid and adds nothing. On failure `out` may already hold the earlier keys, so the
// caller must discard it.
bool ReadKeys(const Json& j, std::vector<std::pair<float, Vector3>>& out) {
    if (!j.is_array())
        return false;
    float last = -1;
    for (const Json& k : j) {
        if (!k.is_array() || k.size() != 2 || !k[1].is_array() || k[1].size() != 3)
            return false;
        float t = 0;
        Vector3 pose;
        if (!Within(k[0], kMaxClipSeconds, t) || t < 0 || !Within(k[1][0], kMaxPoseValue, pose.x) ||
            !Within(k[1][1], kMaxPoseValue, pose.y) || !Within(k[1][2], kMaxPoseValue, pose.z))
            return false;
        if (t < last)
            return false;
        last = t;
        out.push_back({t, pose});
    }
    return true;
}

} // namespace

// The pointer leads into the vector and is good only until `parameters` next changes.
const AnimatorController::Parameter* AnimatorController::FindParameter(const std::string& name) const {
    for (const Parameter& p : parameters)
        if (p.name == name)
            return &p;
    return nullptr;
}

int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

Result<std::unique_ptr<AnimatorController>> AnimatorController::FromJson(const Json& j) {
    if (!j.is_object())
        return At("/", "expected an object");
    auto c = std::make_unique<AnimatorController>();
    c->kind = "controller";
    if (j.contains("parameters")) {
        if (!j["parameters"].is_object())
            return At("/parameters", "expected an object of name: \"bool\" | \"trigger\"");
        for (auto it = j["parameters"].begin(); it != j["parameters"].end(); ++it) {
            // A value that is not a string becomes "", so it fails the same test as an unknown
            // type name.
            std::string type = it->is_string() ? it->get<std::string>() : "";
            if (type != "bool" && type != "trigger")
                return At("/parameters/" + it.key(), "expected \"bool\" or \"trigger\"");
            c->parameters.push_back({it.key(), type == "bool" ? ParamType::Bool : ParamType::Trigger});
        }
    }
    // At least one state is required because defaultState starts at 0 and must index a real one.
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
        return At("/states", "expected a list of at least one state");
    for (size_t i = 0; i < j["states"].size(); ++i) {
        const Json& s = j["states"][i];
        std::string p = "/states/" + std::to_string(i);
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
            return At(p, "expected a state {\"name\": ..., \"clip\": ...}");
        AnimatorState st;
        st.name = s["name"].get<std::string>();
        // The new state is not in the list yet, so a match can only be an earlier one. Names must
        // be unique, since transitions refer to states by name and FindState stops at the first.
        if (c->FindState(st.name) >= 0)
            return At(p + "/name", "a second state named \"" + st.name + "\"");
        // A state without a clip is allowed and keeps no tracks and a duration of 0.
        if (s.contains("clip")) {
            const Json& clip = s["clip"];
            if (!clip.is_object())
                return At(p + "/clip", "expected an object");
            st.clip.loop = clip.value("loop", false);
            float longest = 0;
            const Json tracks = clip.value("tracks", Json::array());
            for (size_t k = 0; k < tracks.size(); ++k) {
                const Json& t = tracks[k];
                std::string tp = p + "/clip/tracks/" + std::to_string(k);
                AnimationTrack tr;
                // The path is fetched as Json first so that its type can be tested before it is
                // read as a string. A missing path passes as "", the animated object itself.
                if (!t.is_object() || !t.value("path", Json("")).is_string())
                    return At(
                        tp,
                        "expected a track {\"path\": ..., \"position\"/\"rotation\": [[t, [x, y, z]], ...]}");
                tr.path = t.value("path", std::string());
                if (t.contains("position") && !ReadKeys(t["position"], tr.position))
                    return At(tp + "/position", "expected [[time, [x, y, z]], ...] in ascending time, each "
                                                "number within 100000 (times from 0 to 3600)");
                if (t.contains("rotation") && !ReadKeys(t["rotation"], tr.rotation))
                    return At(tp + "/rotation", "expected [[time, [x, y, z]], ...] in ascending time, each "
                                                "number within 100000 (times from 0 to 3600)");
                // Keys are in ascending time, so the last one is the latest. With position keys
                // ending at 0.5 and rotation keys at 1.2, the clip lasts 1.2 seconds.
                if (!tr.position.empty())
                    longest = std::max(longest, tr.position.back().first);
                if (!tr.rotation.empty())
                    longest = std::max(longest, tr.rotation.back().first);
                st.clip.tracks.push_back(std::move(tr));
            }
            // The measured length goes in first and a given duration then replaces it, even when
            // it is shorter than the tracks.
            st.clip.duration = longest;
            if (clip.contains("duration") &&
                (!Within(clip["duration"], kMaxClipSeconds, st.clip.duration) || st.clip.duration < 0))
                return At(p + "/clip/duration", "expected seconds from 0 to 3600");
        }
        c->states.push_back(std::move(st));
    }
    // Without this entry the first state in the file is the default.
    if (j.contains("default")) {
        int d = j["default"].is_string() ? c->FindState(j["default"].get<std::string>()) : -1;
        if (d < 0)
            return At("/default", "no state of that name");
        c->defaultState = d;
    }
    const Json transitions = j.value("transitions", Json::array());
    for (size_t i = 0; i < transitions.size(); ++i) {
        const Json& t = transitions[i];
        std::string p = "/transitions/" + std::to_string(i);
        if (!t.is_object() || !t.contains("to") || !t["to"].is_string())
            return At(p, "expected {\"from\": ..., \"to\": ..., \"trigger\": ..., \"when\": {...}}");
        AnimatorTransition tr;
        tr.from = t.value("from", std::string("any"));
        // "any" is stored as an empty name, which matches every state, so a state that is itself
        // called "any" cannot be singled out as a source.
        if (tr.from == "any")
            tr.from.clear();
        tr.to = t["to"].get<std::string>();
        if (!tr.from.empty() && c->FindState(tr.from) < 0)
            return At(p + "/from", "no state \"" + tr.from + "\"");
        // All states are read by now, so a transition may lead to one listed anywhere in the file.
        if (c->FindState(tr.to) < 0)
            return At(p + "/to", "no state \"" + tr.to + "\"");
        tr.trigger = t.value("trigger", std::string());
        if (!tr.trigger.empty()) {
            // The kind is checked as well as the name: a bool parameter cannot serve as a trigger,
            // nor a trigger as a condition below.
            const Parameter* param = c->FindParameter(tr.trigger);
            if (!param || param->type != ParamType::Trigger)
                return At(p + "/trigger", "no trigger parameter \"" + tr.trigger + "\"");
        }
        if (t.contains("when")) {
            if (!t["when"].is_object())
                return At(p + "/when", "expected {\"boolName\": true|false}");
            for (auto it = t["when"].begin(); it != t["when"].end(); ++it) {
                const Parameter* param = c->FindParameter(it.key());
                if (!param || param->type != ParamType::Bool || !it->is_boolean())
                    return At(p + "/when/" + it.key(), "expected a bool parameter and true or false");
                // All conditions must hold together, so their order has no effect.
                tr.conditions.push_back({it.key(), it->get<bool>()});
            }
        }
        // Appended in file order, which is the order of precedence: when two transitions could
        // fire, the earlier one wins.
        c->transitions.push_back(std::move(tr));
    }
    return c;
}

} // namespace hh
