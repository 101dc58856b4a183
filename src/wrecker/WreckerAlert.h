#pragma once

#include "platform/core/Component.h"

#include <string>

// Tells the player when the wrecker on the same object takes a piece out of the home, which
// happens behind his back: a line at the top of the screen naming the piece, and the
// wrecker's sound (a name in the AudioManager's table, so it follows the sound switch). Only
// during play: he goes on stealing once the level has ended, which no longer matters.
class WreckerAlert : public hh::Behaviour {
public:
    const char* TypeName() const override { return "WreckerAlert"; }

    std::string m_format = "The wrecker took your {0}!"; // {0}: the piece, in lower case
    std::string m_sound;

    // After the wrecker's machine has run this frame.
    void LateUpdate() override;

    int thefts() const { return _thefts; }

private:
    bool _wasHolding = false;
    int _thefts = 0;
};
