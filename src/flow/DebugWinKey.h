#pragma once

#include "platform/core/Component.h"

// The debug shortcut: the D key wins the level at once, in every state. It stands in for the
// player controller's own shortcut and sits on the placeholder level templates only; a level
// that carries the player must not carry it too, or one press would win twice.
class DebugWinKey : public hh::Behaviour {
public:
    const char* TypeName() const override { return "DebugWinKey"; }
    void Update() override;
};
