/*
 * Fills the start page, wires its buttons and runs the step from menu to play. Start ends by
 * offering the daily reward, and OnWelcomeDone follows at once when there is nothing to offer. The
 * start button moves the game to Preparing and swaps what is shown. Missing scene parts are
 * skipped one by one.
 */
#include "ui/UIStart.h"

#include "flow/GameManager.h"
#include "flow/LevelInfo.h"
#include "flow/LevelLoader.h"
#include "profile/UserDataManager.h"
#include "ui/UICard.h"
#include "ui/UIDailyReward.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"

#include <string>

void UIStart::Start() {
    if (m_txtLevel && LevelLoader::Instance)
        m_txtLevel->text = std::to_string(LevelLoader::Instance->levelPlaying);
    RefreshMoney();
    if (const LevelInfo* info = hh::FindObjectOfType<LevelInfo>(); info && m_txtHint && !info->m_hint.empty())
        m_txtHint->text = info->m_hint;
    if (m_btnSetting)
        m_btnSetting->AddListener([] { UIManager::I()->OnEnablePanel(UIType::UISetting); });
    if (m_btnStart)
        m_btnStart->AddListener([this] { OnStartClicked(); });
    if (m_extrasOpenPages) {
        // The inner lambda copies the type, because the outer one's parameter is gone by the time
        // a button is pressed.
        auto show = [](UIType type) { return [type] { UIManager::I()->OnEnablePanel(type); }; };
        if (m_btn_Store)
            m_btn_Store->AddListener(show(UIType::UIStore));
        if (m_btnColor)
            m_btnColor->AddListener(show(UIType::UIStore));
        if (m_btnHome)
            m_btnHome->AddListener(show(UIType::UILevelMap));
    }
    // The first start of a day offers its reward first; the page comes back when it is taken.
    UIManager* ui = UIManager::I();
    UIDailyReward* daily = ui ? ui->GetMenu<UIDailyReward>() : nullptr;
    // When a reward is offered, OnWelcomeDone is not run here, so the first-time card does not
    // open over it.
    if (!daily || !daily->OfferIfDue())
        OnWelcomeDone();
}

void UIStart::OnWelcomeDone() {
    // The amount Start wrote may be out of date once a reward has been taken.
    RefreshMoney();
    // A hazard met for the first time is named over the page.
    if (UIManager* ui = UIManager::I())
        if (UICard* card = ui->GetMenu<UICard>())
            card->ShowFirstNew();
}

void UIStart::RefreshMoney() {
    if (const UserDataManager* profile = UserDataManager::I(); profile && m_moneyText)
        m_moneyText->text = std::to_string(profile->m_userDataSave.m_money);
}

void UIStart::OnStartClicked() {
    if (LevelLoader::Instance)
        LevelLoader::Instance->SetTutorialManagerActive(false);
    if (GameManager::I)
        GameManager::I->SetGameState(GameState::Preparing);
    // The HUD is not one of the manager's pages, so OnEnablePanel would not bring it in; its
    // animation is started directly.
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
