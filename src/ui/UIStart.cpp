/*
 * Fills the start page's level number, connects two of its buttons and moves the game into
 * Preparing when start is pressed. Start does the wiring; a press then runs OnStartClicked, which
 * passes over a manager or scene reference that is absent.
 */
#include "ui/UIStart.h"

#include "flow/GameManager.h"
#include "flow/LevelLoader.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"

#include <string>

void UIStart::Start() {
    // Read once, so a later change of levelPlaying does not reach the label from here.
    if (m_txtLevel && LevelLoader::Instance)
        m_txtLevel->text = std::to_string(LevelLoader::Instance->levelPlaying);
    if (m_btnSetting)
        m_btnSetting->AddListener([] { UIManager::I()->OnEnablePanel(UIType::UISetting); });
    if (m_btnStart)
        m_btnStart->AddListener([this] { OnStartClicked(); });
}

void UIStart::OnStartClicked() {
    if (LevelLoader::Instance)
        LevelLoader::Instance->SetTutorialManagerActive(false);
    if (GameManager::I)
        GameManager::I->SetGameState(GameState::Preparing);
    UIManager* ui = UIManager::I();
    if (ui && ui->m_uiPlay && ui->m_uiPlay->m_anim)
        ui->m_uiPlay->m_anim->AnimOn();
    if (m_dragtomove)
        m_dragtomove->SetActive(true);
    if (m_taptoplay)
        m_taptoplay->SetActive(false);
    for (const hh::Ref<hh::GameObject>& part : m_hideOnStart)
        if (part)
            part->SetActive(false);
}
