#pragma once

#include "platform/core/Component.h"

namespace GameAssets::Scripts::Common::GamePlay {

// A sweeping security camera. The player is caught in its "Camera" trigger unless it is
// switched off.
class SecurityCamera : public hh::Behaviour {
public:
    const char* TypeName() const override { return "SecurityCamera"; }

    bool IsHideCamera = false; // switched off
    void SetHideCamera(bool isHide) { IsHideCamera = isHide; }
};

} // namespace GameAssets::Scripts::Common::GamePlay
