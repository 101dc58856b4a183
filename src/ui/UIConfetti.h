#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/data/Asset.h"
#include "platform/ui/Image.h"

#include <vector>

// A burst of confetti drawn as UI, so it can fall in front of a page's dimmed overlay: pieces
// fly up from `origin`, tumble and fall under gravity, and fade out. Bursts each time it is
// enabled. Units are the canvas's (reference pixels), times seconds.
class UIConfetti : public hh::Behaviour {
public:
    const char* TypeName() const override { return "UIConfetti"; }

    hh::AssetRef<hh::Sprite> sprite;
    std::vector<hh::Color> colors;
    int count = 60;
    hh::Vector2 origin{0, -200};  // from this object's centre
    hh::Vector2 speed{900, 1700}; // launch speed range
    float spread = 70;            // degrees either side of straight up
    float gravity = 2000;
    float lifetime = 2.2f;
    hh::Vector2 size{22, 34};

    void OnEnable() override;
    void Update() override;

    int live() const;

private:
    struct Piece {
        hh::Ref<hh::GameObject> object;
        hh::Vector2 velocity;
        float spin = 0;
        float age = 0;
    };
    std::vector<Piece> m_pieces;
    // Its own source: a cosmetic burst must not move the game's random sequence (a replay of a
    // run that goes on to the next level would part ways with the recording).
    hh::RandomSource m_random{0xc0ffee};
};
