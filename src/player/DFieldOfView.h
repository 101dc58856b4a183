#pragma once

#include "player/FieldOfViewBase.h"

// The reach scan the characters hold (BaseCharacter::m_fieldOfView).
class DFieldOfView : public FieldOfViewBase {
public:
    const char* TypeName() const override { return "DFieldOfView"; }
};
