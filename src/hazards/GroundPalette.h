#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Asset.h"

#include <vector>

namespace hh {
class Material;
}

// The colours that must stand out from one ground: the neighbours' cones and the home floor.
struct GroundColours {
    hh::AssetRef<hh::Material> coneCalm;      // none keeps the neighbour's own
    hh::AssetRef<hh::Material> coneAlert;     // none keeps the neighbour's own
    hh::Color homeFloor = hh::Color::white(); // tints the home floor's own colours
};

// Sits beside SetupGround and follows the same level index, so each ground brings the cone and
// floor colours chosen to read on it (amber cones vanish on sand, pale ones on snow).
class GroundPalette : public hh::Behaviour {
public:
    const char* TypeName() const override { return "GroundPalette"; }

    std::vector<GroundColours> palettes; // by level index, as SetupGround's materials

    void Start() override;
    // The palette for the level being played; null when there is none.
    const GroundColours* Current() const;
};
