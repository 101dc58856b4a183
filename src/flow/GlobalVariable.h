#pragma once

#include "flow/DSingleton.h"

// Global switches set by designers.
class GlobalVariable : public DSingleton<GlobalVariable> {
public:
    const char* TypeName() const override { return "GlobalVariable"; }

    bool m_gamePause = false; // nothing reads it
    bool m_vibrate = false;   // read by the vibration routines when no profile store exists
};
