#pragma once

#include "platform/core/Component.h"

#include <string>

// What the thief on the same object sounds like: soft steps while he runs, and the drum's
// thump when he hides in one. The sounds are names in the AudioManager's table, so they play on
// its effects source and follow the settings' sound switch. An empty name stays silent.
class PlayerSounds : public hh::Behaviour {
public:
    const char* TypeName() const override { return "PlayerSounds"; }

    std::string stepSound;
    float stepSeconds = 0.3f; // between two steps while running
    std::string drumSound;

    // After the thief's own update has set his running flag and his drum.
    void LateUpdate() override;

    int steps() const { return _steps; }

private:
    float _untilStep = 0; // the first step of a run sounds at once
    bool _wasHidden = false;
    int _steps = 0;
};
