/*
 * Works out the day's coins, shows them on the page and pays them once on the button. OfferIfDue
 * has to come first: it sets m_coins and clears m_paid, and until then Collect pays nothing and
 * only moves on to the start page.
 */
#include "ui/UIDailyReward.h"

#include "platform/store/DateTime.h"
#include "profile/PlayerProgress.h"
#include "profile/UserDataManager.h"
#include "ui/PageText.h"
#include "ui/UIManager.h"
#include "ui/UIStart.h"

#include <algorithm>

int UIDailyReward::CoinsFor(int days) const {
    // With the defaults day 3 gives 20 + 10 * 2 = 40, and day 9 is held at 7 and gives 80. The
    // inner max keeps the range valid when m_maxDays is below 1.
    const int counted = std::clamp(days, 1, std::max(1, m_maxDays));
    return m_baseCoins + m_coinsPerDay * (counted - 1);
}

bool UIDailyReward::OfferIfDue() {
    const PlayerProgress* progress = PlayerProgress::I();
    const UserDataManager* profile = UserDataManager::I();
    UIManager* ui = UIManager::I();
    if (!progress || !profile || !ui || !progress->RewardDue(hh::DateTime::Now()))
        return false;
    // The profile counts today's run from 0 on its first day.
    const int days = profile->m_userDataSave.m_daySave + 1;
    m_coins = CoinsFor(days);
    m_paid = false;
    if (m_txtDay)
        m_txtDay->text = PageText::Format(m_dayFormat, days);
    if (m_txtBest)
        m_txtBest->text = PageText::Format(m_bestFormat, profile->m_userDataSave.m_dayLoginConsecutive + 1);
    if (m_txtCoins)
        m_txtCoins->text = PageText::Format(m_coinsFormat, m_coins);
    ui->OnEnablePanel(UIType::UIDailyReward);
    return true;
}

void UIDailyReward::Start() {
    if (m_btnCollect)
        m_btnCollect->AddListener([this] { Collect(); });
}

void UIDailyReward::Collect() {
    if (!m_paid) {
        // Set before paying, so a second press adds no coins but still leads to the start page.
        m_paid = true;
        if (UserDataManager* profile = UserDataManager::I())
            profile->AddMoney(m_coins);
        if (PlayerProgress* progress = PlayerProgress::I())
            progress->TakeReward(hh::DateTime::Now());
    }
    if (UIManager* ui = UIManager::I()) {
        ui->OnEnablePanel(UIType::UIStart);
        if (UIStart* start = ui->GetMenu<UIStart>())
            start->OnWelcomeDone();
    }
}
