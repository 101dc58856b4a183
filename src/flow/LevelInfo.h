#pragma once

#include "platform/core/Component.h"

#include <string>

// What a level tells the player about itself, on its root: the line its start page shows and
// the time a good run takes. Written by the level compiler.
class LevelInfo : public hh::Behaviour {
public:
    const char* TypeName() const override { return "LevelInfo"; }

    std::string m_hint;     // one short line naming the level's idea
    float m_parTime = 0.0f; // seconds from the first step to the win; 0: the level has no par
};
