#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/Asset.h"
#include "platform/data/Template.h"

#include <vector>

class MaskObstacles;
class PlayerHome;
class RealObstacles;
class RequireBox;

// The panel of furniture the home still lacks: one entry per furniture name, fewest first.
class RequireUI : public hh::Behaviour {
public:
    const char* TypeName() const override { return "RequireUI"; }

    static inline hh::Ref<RequireUI> Instance;

    hh::AssetRef<hh::Template> requireBox; // template of one entry, carrying a RequireBox
    hh::Ref<PlayerHome> playerHome;        // nothing reads it
    std::vector<hh::Ref<MaskObstacles>> m_RequireObstacles;
    // One cell per slot; the first cells, one per distinct name, hold the entries.
    std::vector<hh::Ref<RequireBox>> requireBoxs;

    void Awake() override;
    // Builds the entries from the home's slots.
    void Start() override;
    // An item was placed (isRemove) or left the home: its entry, found by icon name, goes down or up.
    void UpdateUI(RealObstacles* ro, bool isRemove);
};
