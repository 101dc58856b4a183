#pragma once

#include "platform/data/Asset.h"
#include "platform/data/Template.h"

// One entry of the id-based level lookup.
struct LevelConfig {
    hh::AssetRef<hh::Template> m_levelObject;
};
