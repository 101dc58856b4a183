#include "ui/UIGameOver.h"

#include "flow/Loader.h"
#include "platform/core/World.h"
#include "ui/LoseCause.h"
#include "ui/PageText.h"
#include "ui/UIManager.h"

void UIGameOver::OnEnable() {
    UIPage::OnEnable();
    // The chase is over: its marker, which sorts above the HUD, would sit on this page.
    if (UIManager* ui = UIManager::I())
        ui->DestroyAlertPlayer();
    std::string who;
    const LoseCause::Kind cause = LoseCause::Take(who);
    if (!m_txtReason || cause == LoseCause::Kind::Unknown)
        return; // the text the page was made with stands
    if (cause == LoseCause::Kind::Camera)
        m_txtReason->text = m_cameraText;
    else
        m_txtReason->text = who.empty() ? m_caughtText : PageText::Format(m_caughtByFormat, who);
}

void UIGameOver::Start() {
    if (btn_try_again)
        btn_try_again->AddListener([] { Loader::ReplayActiveLevel(); });
}
