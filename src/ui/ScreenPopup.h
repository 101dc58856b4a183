#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace hh {
class CanvasGroup;
class Transform;
} // namespace hh

// A word ("Nice!") that pops up on screen over a point of the world, stays over it while the
// camera moves, and goes back to its pool once it has faded. It runs on game time, so a paused
// game holds it where it is.
class ScreenPopup : public hh::Behaviour {
public:
    const char* TypeName() const override { return "ScreenPopup"; }

    // Its template's index in the scene's pool.
    static constexpr int kTemplate = 5;

    hh::Ref<hh::CanvasGroup> group; // faded out at the end
    float worldHeight = 2.5f;       // world units above its anchor
    float riseHeight = 0.8f;        // world units it drifts up over its life
    float popSeconds = 0.2f;        // grows in with an overshoot
    float holdSeconds = 0.5f;
    float fadeSeconds = 0.35f;

    // A copy from the pool under `parent` (the combat canvas), over `anchor`. Null, with a log
    // line, when the scene has no pool or no popup template.
    static ScreenPopup* Spawn(hh::Transform& anchor, hh::Transform* parent);

    void Show(hh::Transform& anchor);
    // After the camera has moved, so the word sits over its anchor in the frame drawn.
    void LateUpdate() override;

    bool showing() const { return _showing; }
    float age() const { return _age; }
    float lifetime() const { return popSeconds + holdSeconds + fadeSeconds; }

private:
    void Place();
    hh::Ref<hh::Transform> _anchor;
    float _age = 0;
    bool _showing = false;
};
