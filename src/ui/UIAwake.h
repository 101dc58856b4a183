#pragma once

#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIPage.h"

// The loading page: a filling bar or a spinning circle under a "Loading" caption for a fixed
// time, then the start page. It loads nothing itself; the level is built when the scene starts.
class UIAwake : public UIPage {
public:
    const char* TypeName() const override { return "UIAwake"; }

    bool m_isLoadingBar = false;
    hh::Ref<hh::Image> m_loaddingBar;    // its parent is the bar's frame
    hh::Ref<hh::Image> m_loaddingCircle; // its parent is what spins
    hh::Ref<hh::Text> m_loadingText;
    float m_timeLoading = 3.0f; // seconds the circle stays

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // The caption cycles until the page is deactivated, which stops every routine of it.
    hh::Routine LoadingText();
    hh::Routine LoadingBar();
    hh::Routine LoadGame();

private:
    void Finish();
};
