/*
 * Plays a controller's states on an object. Game code sets bools and triggers during Update;
 * afterwards the system steps the animators that are active, and each takes at most one transition
 * and then writes its clip's pose to the named children. Awake must have run for the system to
 * exist in the world, since that is where it is added.
 */
#include "platform/anim/Animator.h"

#include "platform/core/Log.h"
#include "platform/core/StateHash.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace hh {

namespace {

// currentStateName returns a reference, so the empty name needs an object that outlives the call.
const std::string kNoState;

// Linear between keys, held before the first and after the last.
Vector3 Sample(const std::vector<std::pair<float, Vector3>>& keys, float t) {
    // The list must not be empty; ApplyPose tests that before it calls.
    if (t <= keys.front().first)
        return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].first) {
            float span = keys[i].first - keys[i - 1].first;
            // With keys at 0 and 2, a time of 0.5 gives k = 0.25. Two keys at one time make a
            // jump: the earlier pose applies at that time, the later one just after it.
            float k = span > 0 ? (t - keys[i - 1].first) / span : 1.0f;
            return Vector3::LerpUnclamped(keys[i - 1].second, keys[i].second, k);
        }
    return keys.back().second;
}

} // namespace

void Animator::HashState(StateHash& h) const {
    h.Add(currentStateName());
    h.Add(m_stateTime);
    for (const auto& [name, param] : m_bools) {
        if (!param.set) // made at Awake only to spare an allocation
            continue;
        h.Add(name);
        h.Add(param.value);
    }
    for (const auto& [trigger, set] : m_triggers)
        if (set) // a cleared trigger is kept only to spare an allocation
            h.Add(trigger);
}

void Animator::Awake() {
    // Called for its side effect: the first animator to wake adds the system that steps them all.
    AnimatorSystem::Of(world());
    // Every parameter has its slot from the start, so the first use of one in play allocates
    // nothing (a slot not yet used is not part of the state).
    if (controller)
        for (const AnimatorController::Parameter& p : controller->parameters) {
            // try_emplace leaves an existing entry as it is, so a parameter set before Awake keeps
            // its value.
            if (p.type == AnimatorController::ParamType::Trigger)
                m_triggers.try_emplace(p.name, false);
            else if (p.type == AnimatorController::ParamType::Bool)
                m_bools.try_emplace(p.name);
        }
    if (controller && !controller->states.empty())
        Enter(controller->defaultState);
}

bool Animator::Known(const std::string& name, AnimatorController::ParamType type) const {
    const AnimatorController::Parameter* p = controller ? controller->FindParameter(name) : nullptr;
    if (p && p->type == type)
        return true;
    // The set is keyed by name alone, so a name misused both as a bool and as a trigger is logged
    // once.
    if (m_warned.insert(name).second)
        Log::Write("Animator on " + gameObject().name() + ": no " +
                   (type == AnimatorController::ParamType::Bool ? "bool" : "trigger") + " parameter \"" +
                   name + "\"" + (controller ? " in " + controller->path : std::string(" (no controller)")));
    return false;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Known(name, AnimatorController::ParamType::Bool))
        m_bools[name] = {value, true};
}

// A bool that was never set reads false, so a condition that wants false holds from the start.
bool Animator::GetBool(const std::string& name) const {
    auto it = m_bools.find(name);
    return it != m_bools.end() && it->second.value;
}

void Animator::SetTrigger(const std::string& name) {
    if (Known(name, AnimatorController::ParamType::Trigger))
        m_triggers[name] = true;
}

void Animator::ResetTrigger(const std::string& name) {
    if (auto it = m_triggers.find(name); it != m_triggers.end())
        it->second = false;
}

const std::string& Animator::currentStateName() const {
    if (!controller || m_state < 0 || m_state >= static_cast<int>(controller->states.size()))
        return kNoState;
    return controller->states[static_cast<size_t>(m_state)].name;
}

void Animator::Enter(int state) {
    m_state = state;
    m_stateTime = 0;
}

void Animator::Step(float dt) {
    if (!controller || controller->states.empty())
        return;
    if (m_state < 0)
        Enter(controller->defaultState);
    // Time is added before the transitions are tried, so a state entered in this step is posed at
    // time 0.
    m_stateTime += dt;
    const std::string& current = currentStateName();
    for (const AnimatorTransition& t : controller->transitions) {
        if (!t.from.empty() && t.from != current)
            continue;
        if (t.from.empty() && t.to == current && t.trigger.empty())
            continue; // a bool-only "any" transition into the state it is in would restart it every frame
        if (!t.trigger.empty() && !IsTriggerSet(t.trigger))
            continue;
        bool ok = true;
        for (const AnimatorCondition& c : t.conditions)
            ok = ok && GetBool(c.parameter) == c.value;
        if (!ok)
            continue;
        // Cleared only once the bool conditions hold too; until then the trigger stays set and
        // waits.
        if (!t.trigger.empty())
            ResetTrigger(t.trigger);
        // ApplyPose indexes the states with this result, so the target must exist. FromJson
        // refuses a controller where it does not.
        Enter(controller->FindState(t.to));
        break;
    }
    ApplyPose();
}

void Animator::ApplyPose() const {
    const AnimationClipData& clip = controller->states[static_cast<size_t>(m_state)].clip;
    float t = m_stateTime;
    // A looping clip of 2 seconds at time 5 is sampled at 1. Without the loop, Sample holds the
    // last key.
    if (clip.loop && clip.duration > 0)
        t = Mathf::Repeat(t, clip.duration);
    for (const AnimationTrack& track : clip.tracks) {
        Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
        if (!target)
            continue;
        // Only what the track lists is written, so a child that this clip leaves out keeps the
        // pose an earlier state gave it.
        if (!track.position.empty())
            target->SetLocalPosition(Sample(track.position, t));
        if (!track.rotation.empty())
            target->SetLocalEulerAngles(Sample(track.rotation, t));
    }
}

AnimatorSystem& AnimatorSystem::Of(World& world) {
    if (AnimatorSystem* s = world.GetModule<AnimatorSystem>())
        return *s;
    return world.AddModule<AnimatorSystem>();
}

void AnimatorSystem::AfterUpdate(World& world, float dt) {
    world.FindObjectsOfType<Animator>(m_scratch);
    for (Animator* a : m_scratch)
        if (a->isActiveAndEnabled() && !a->isDestroyed())
            a->Step(dt);
}

} // namespace hh
