#pragma once

#include "platform/core/Component.h"

// A button target that reloads the play scene.
class Loader : public hh::Behaviour {
public:
    const char* TypeName() const override { return "Loader"; }
    void LoadActiveScene() { ReloadActiveScene(); }
    // The one reload of the play scene: buttons bound to LoadActiveScene and Try again use it.
    static void ReloadActiveScene();
};
