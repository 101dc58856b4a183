#pragma once

#include "platform/core/Component.h"

// A button target that reloads the play scene.
class Loader : public hh::Behaviour {
public:
    const char* TypeName() const override { return "Loader"; }
    void LoadActiveScene() { ReloadActiveScene(); }
    // The one reload of the play scene: buttons bound to LoadActiveScene and Try again use it.
    static void ReloadActiveScene();

    // Retry and Try again: the play scene is loaded again with the level just played, also when
    // its win has already raised the saved level, and the load counts as a replay.
    void ReplayLevel() { ReplayActiveLevel(); }
    static void ReplayActiveLevel();
    // True once after a replay was asked for: the new scene's pages skip the loading page.
    static bool TakeReplay();
    static void ForgetReplay() { s_replay = false; }

private:
    static inline bool s_replay = false;
};
