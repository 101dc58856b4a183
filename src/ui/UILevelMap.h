#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/data/Asset.h"
#include "platform/data/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIPage.h"

#include <vector>

// The level map: every level as a node with its best stars, on a list that scrolls with a drag.
// Levels up to the profile's are open: a tap on a won one replays it (the profile's level stays),
// a tap on the profile's own plays it; levels past it are locked.
class UILevelMap : public UIPage {
public:
    const char* TypeName() const override { return "UILevelMap"; }

    hh::Ref<hh::Button> m_btnClose;
    hh::Ref<hh::RectTransform> m_viewport; // what shows of the list; drags inside it scroll
    hh::Ref<hh::RectTransform> m_content;  // the nodes' parent, moved up and down by the scroll
    // A node: "Number" (Text), "Star0".."Star2" (Image), "Lock" (shown when locked); its root
    // carries the Button and an Image tinted by the node's state.
    hh::AssetRef<hh::Template> m_nodeTemplate;
    hh::Color m_wonColor{0.3f, 0.7f, 0.35f, 1.0f};
    hh::Color m_currentColor{1.0f, 0.62f, 0.15f, 1.0f};
    hh::Color m_lockedColor{0.45f, 0.45f, 0.5f, 0.8f};
    hh::Color m_starOn{1.0f, 0.8f, 0.2f, 1.0f};
    hh::Color m_starOff{1.0f, 1.0f, 1.0f, 0.25f};
    float m_dragDistance = 30.0f; // reference pixels a touch moves before it scrolls, not taps

    void Start() override;
    void OnEnable() override;
    void Update() override;
    // What a tap on level `level`'s node does; false when the level is locked.
    bool Open(int level);
    // Scrolls so that the node of `level` is in view.
    void ScrollTo(int level);
    float scroll() const { return m_scroll; }

private:
    void Build();
    void Refresh();
    void SetScroll(float y);
    float MaxScroll() const;

    std::vector<hh::Ref<hh::GameObject>> m_nodes; // level N at index N - 1
    bool m_built = false;
    float m_scroll = 0.0f; // reference pixels the list is moved up
    bool m_touching = false;
    bool m_dragging = false;
    hh::Vector2 m_touchStart{0, 0};
    float m_scrollAtTouch = 0.0f;
};
