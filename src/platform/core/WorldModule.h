#pragma once

namespace hh {

class World;
class Component;

// An engine subsystem plugged into the frame loop (physics, navigation, tweens, UI, rendering).
// Hooks run in the order the modules were added.
class WorldModule {
public:
    virtual ~WorldModule() = default;
    // Right after the latch of input, before Start.
    virtual void BeginFrame(World&) {}
    // Inside each fixed step, after every FixedUpdate: move bodies, then report contacts.
    virtual void FixedStep(World&, float /*dt*/) {}
    // After Update, before routines (agents move here).
    virtual void AfterUpdate(World&, float /*dt*/) {}
    // After routines, before LateUpdate (tweens advance here).
    virtual void AfterRoutines(World&, float /*dt*/) {}
    // After LateUpdate (drawing).
    virtual void Render(World&) {}
    // A component is about to be removed for good: drop every pointer to it.
    virtual void OnComponentRemoved(Component&) {}
    // After deferred destroys and scene loads.
    virtual void EndFrame(World&) {}
};

} // namespace hh
