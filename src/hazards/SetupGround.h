#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/Asset.h"
#include "platform/render/Material.h"

#include <vector>

class LevelLoader;

// Gives the ground the material of the level being played; levels past the last template keep
// the last material.
class SetupGround : public hh::Behaviour {
public:
    const char* TypeName() const override { return "SetupGround"; }

    hh::Ref<LevelLoader> lvlLoader;
    std::vector<hh::AssetRef<hh::Material>> materials; // by level index

    void Start() override;
    // Not random at all: the index follows the level number, clamped to the last template.
    void RandomMap();
};
