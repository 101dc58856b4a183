/*
 * Runs the loading page on timers. Enabling it starts the caption loop and one of two waits, the
 * bar's scripted fill or the circle's single delay, and either wait ends in Finish. Finish clears
 * the indicators, asks the UI manager for the start page and sends this page its own hide
 * animation.
 */
#include "ui/UIAwake.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "ui/CanvasAnim.h"
#include "ui/UIManager.h"

namespace {

void SetParentActive(const hh::Component* c, bool active) {
    if (c && c->transform().parent())
        c->transform().parent()->gameObject().SetActive(active);
}

} // namespace

void UIAwake::OnEnable() {
    UIPage::OnEnable();
    // A page shown again starts with an empty bar, and its caption comes back after Finish
    // switched it off.
    if (m_loaddingBar)
        m_loaddingBar->fillAmount = 0;
    if (m_loadingText)
        m_loadingText->set_enabled(true);
    if (m_isLoadingBar) {
        SetParentActive(m_loaddingBar.get(), true);
        StartCoroutine(LoadingBar());
    } else {
        SetParentActive(m_loaddingCircle.get(), true);
        StartCoroutine(LoadGame());
    }
    StartCoroutine(LoadingText());
}

void UIAwake::Update() {
    // The circle's parent turns half a turn per second, 3.6 degrees in a 0.02 s frame; in bar mode
    // nothing turns.
    if (!m_isLoadingBar && m_loaddingCircle && m_loaddingCircle->transform().parent())
        m_loaddingCircle->transform().parent()->Rotate({0, 0, -180.0f * hh::Time::deltaTime()});
}

void UIAwake::OnDisable() {
    if (m_loaddingBar)
        m_loaddingBar->fillAmount = 0;
}

hh::Routine UIAwake::LoadingText() {
    // Round after round until the page goes; each caption stays up for 0.3 s. One routine
    // looping, rather than a fresh one per round, so stopping it stops the captions.
    static const char* const kCaptions[] = {"Loading", "Loading .", "Loading ..", "Loading ..."};
    for (;;) {
        for (const char* caption : kCaptions) {
            co_await hh::WaitForSeconds{0.3f};
            if (m_loadingText)
                m_loadingText->text = caption;
        }
    }
}

hh::Routine UIAwake::LoadingBar() {
    // The waits add up to 3.5 s whatever m_timeLoading says. The last fill starts at 3.0 s and
    // takes 0.3 s, so the full bar shows for about 0.2 s before Finish.
    co_await hh::WaitForSeconds{0.5f};
    if (m_loaddingBar)
        hh::Tween::Fill(*m_loaddingBar, 0.2f, 0.3f);
    co_await hh::WaitForSeconds{1.0f};
    if (m_loaddingBar)
        hh::Tween::Fill(*m_loaddingBar, 0.7f, 0.3f);
    co_await hh::WaitForSeconds{1.5f};
    if (m_loaddingBar)
        hh::Tween::Fill(*m_loaddingBar, 1.0f, 0.3f);
    co_await hh::WaitForSeconds{0.5f};
    Finish();
}

hh::Routine UIAwake::LoadGame() {
    co_await hh::WaitForSeconds{m_timeLoading};
    Finish();
}

void UIAwake::Finish() {
    if (m_loadingText)
        m_loadingText->set_enabled(false);
    SetParentActive(m_loaddingCircle.get(), false);
    SetParentActive(m_loaddingBar.get(), false);
    if (UIManager* ui = UIManager::I())
        ui->OnEnablePanel(UIType::UIStart);
    else
        Debug::Log("UIAwake: the scene has no UIManager; the start page is not shown");
    GetConfig();
    // Without a UIManager this call is what hides the page.
    if (m_uiConfig && m_uiConfig->m_anim)
        m_uiConfig->m_anim->AnimOff();
}
