#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <functional>

// Shows and hides a panel. The base decides whether the panel is already in the requested
// state, raises (10) or lowers (0) its canvas in the drawing order and places a shown panel at
// m_hidePos; the subclasses add their motion and deactivate the panel when a hide ends.
class CanvasAnim : public hh::Behaviour {
public:
    const char* TypeName() const override { return "CanvasAnim"; }

    hh::Vector3 m_hidePos;   // local position a show starts from; MoveAnim's hide target
    hh::Vector3 m_showPos;   // MoveAnim's show target; where MoveAnim and ScaleAnim start a hide
    float m_duration = 1.0f; // seconds of ScaleAnim's show
    hh::Ref<hh::RectTransform> m_panelRect;
    hh::Ref<hh::Canvas> m_canvas;

    void Start() override;
    virtual void AnimOn();
    virtual void AnimOff();
    virtual void GetRect();

protected:
    // Takes the panel's own canvas when none is set and makes it sort by its own order.
    void EnsureCanvas();
    // A completion action that deactivates the panel, if it still exists then and has not been
    // shown again since the hide began.
    std::function<void()> DeactivatePanel();
    hh::RectTransform& rect();

private:
    int m_shows = 0; // AnimOn calls so far
};
