#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/WorldModule.h"
#include "platform/data/Asset.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace hh {

// Runs an animation controller on an object: bool parameters and triggers by name choose the
// state; the state's clip poses named children. Headless and windowed alike, it is stepped by
// the AnimatorSystem once per frame after every Update, so a trigger set in Update changes the
// state in that same frame. A trigger stays set until a transition uses it (or ResetTrigger).
// A name the controller does not have is ignored, with one log line per name and animator.
class Animator final : public Behaviour {
public:
    const char* TypeName() const override { return "Animator"; }

    AssetRef<AnimatorController> controller;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const {
        auto it = m_triggers.find(name);
        return it != m_triggers.end() && it->second;
    }

    // "" without a controller.
    const std::string& currentStateName() const;
    bool IsInState(const std::string& name) const { return currentStateName() == name; }
    // Seconds since the current state was entered.
    float stateTime() const { return m_stateTime; }

    // Takes transitions, then advances and applies the current clip. Called by AnimatorSystem.
    void Step(float dt);

    void Awake() override;
    void HashState(StateHash& h) const override;

private:
    bool Known(const std::string& name, AnimatorController::ParamType type) const;
    void Enter(int state);
    void ApplyPose() const;

    int m_state = -1;
    float m_stateTime = 0;
    struct BoolParam {
        bool value = false;
        bool set = false; // SetBool has named it: only those are part of the state
    };
    std::map<std::string, BoolParam> m_bools; // every bool of the controller, from Awake
    std::map<std::string, bool> m_triggers;   // a used trigger is cleared, not erased: no allocation
    mutable std::set<std::string> m_warned;
};

// Steps every active, enabled Animator after Update.
class AnimatorSystem final : public WorldModule {
public:
    static AnimatorSystem& Of(World& world);
    void AfterUpdate(World& world, float dt) override;

private:
    std::vector<Animator*> m_scratch; // reused every frame
};

} // namespace hh
