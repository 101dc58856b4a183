#pragma once

#include "flow/LevelConfig.h"
#include "platform/core/Component.h"

#include <vector>

// Designer list of level templates for the id-based lookup.
class LevelFactory : public hh::Behaviour {
public:
    const char* TypeName() const override { return "LevelFactory"; }
    std::vector<LevelConfig> m_listLevel;
};
