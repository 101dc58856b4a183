#pragma once

#include "flow/DSingleton.h"
#include "platform/core/Ref.h"

#include <vector>

class MaskObstacles;
class RealObstacles;

// The player's own house: its slots, the items placed in them, the progress they make and the
// win test. The scene's single home.
class PlayerHome : public DSingleton<PlayerHome> {
public:
    const char* TypeName() const override { return "PlayerHome"; }

    // Slot index = position in this list.
    std::vector<hh::Ref<MaskObstacles>> m_Obstacles;
    // Placed items in order of arrival.
    std::vector<hh::Ref<RealObstacles>> m_realObstacles;
    // Side of the square, centred on the home in the ground plane, that counts as at home.
    float checkRange = 0;

    // Numbers the slots found under the home, in hierarchy order.
    void Awake() override;

    void AddRealObstacles(RealObstacles* _RO);
    // Shows the silhouette of the item's slot and takes the item off the list. The item's own
    // flags and the requirement panel are the caller's business.
    void RemoveRealObstacles(RealObstacles* _RO);
    // Placed items / slots, handed to the play HUD's bar.
    void updateProgressBar();
    bool CompleteHome() const;

    float ProgressFraction() const;
};
