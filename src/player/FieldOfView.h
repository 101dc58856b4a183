#pragma once

#include "player/FieldOfViewBase.h"

// The same scan under a second name, for scene data that attaches it; no code looks it up.
class FieldOfView : public FieldOfViewBase {
public:
    const char* TypeName() const override { return "FieldOfView"; }
};
