#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "ui/UIPage.h"

// The level-complete page. Its next-level button raises the profile's level; the scene binds
// the same button to reload the play scene, which then builds that level.
class UIComplete : public UIPage {
public:
    const char* TypeName() const override { return "UIComplete"; }

    hh::Ref<hh::Button> m_nextLevel;

    void Start() override;
    // Asks whether the last level has been reached; the answer is not acted on yet.
    void CompleteAllLevel();
};
