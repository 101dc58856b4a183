#pragma once

#include "platform/core/Component.h"
#include "platform/data/Asset.h"
#include "platform/data/Template.h"

#include <vector>

// Plants a ring of trees of one randomly chosen kind around itself when the level starts.
class GameArea : public hh::Behaviour {
public:
    const char* TypeName() const override { return "GameArea"; }

    float numberOfTree = 20; // trees in the ring, 360 / numberOfTree degrees apart
    float gameRange = 0;     // ring radius, world units
    std::vector<hh::AssetRef<hh::Template>> treeTemplates; // never empty (refused at load)

    void Start() override;
};
