#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

#include <vector>

// A hand that drags across the screen, shown on the levels that teach steering from the moment
// the start button readies play until the player's first drag.
class DragHand : public hh::Behaviour {
public:
    const char* TypeName() const override { return "DragHand"; }

    hh::Ref<hh::RectTransform> m_hand; // its object is shown and hidden
    std::vector<int> m_levels{1};      // levels it teaches on
    hh::Vector2 m_from{0, 0};          // anchored positions the hand moves between
    hh::Vector2 m_to{0, 0};
    float m_period = 1.6f;        // seconds for one drag there and back
    float m_dragDistance = 40.0f; // reference pixels a touch moves to count as a drag

    void Update() override;
    bool dragged() const { return m_dragged; }

private:
    bool m_dragged = false;
    bool m_touching = false;
    hh::Vector2 m_touchStart{0, 0};
    float m_clock = 0.0f;
};
