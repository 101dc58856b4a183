#pragma once

#include "flow/DSingleton.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace hh {
class Transform;
}

namespace GameAssets::Scripts::Common::UIScripts::Base {

// One progress bar placed in the world: shown above an object, it fills by itself at no more
// than a tenth of the frame time per frame and snaps to full once past 98%.
class CombatManager : public DSingleton<CombatManager> {
public:
    const char* TypeName() const override { return "CombatManager"; }

    hh::Ref<hh::GameObject> m_uiProgressBar; // hidden until CreateProgressBar
    hh::Ref<hh::Image> m_progressBar;        // the filling image
    float lerpSpeed = 0;                     // interpolation rate of the filling, per second
    bool _isProgressBar = false;

    // Shows the bar one unit above `parent` and starts it empty; again restarts it there.
    void CreateProgressBar(hh::Transform* parent);
    void Update() override;
};

} // namespace GameAssets::Scripts::Common::UIScripts::Base
