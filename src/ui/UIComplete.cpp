#include "ui/UIComplete.h"

#include "flow/LevelLoader.h"
#include "loot/PlayerHome.h"
#include "profile/HeistReward.h"
#include "profile/LevelOverride.h"
#include "profile/UserDataManager.h"
#include "ui/PageText.h"

void UIComplete::Start() {
    if (m_nextLevel)
        m_nextLevel->AddListener([this] { NextLevel(); });
}

void UIComplete::NextLevel() {
    if (LevelLoader* loader = LevelLoader::Instance.get();
        m_nextAfterKeptWin && loader && loader->levelBuilt > 0) {
        PlayLevelNext(loader->levelBuilt + 1); // the win has saved it already
        return;
    }
    UserDataManager* profile = UserDataManager::I();
    const std::optional<int> replay = LevelOverride();
    if (m_replaysKeepLevel && replay && profile && *replay < profile->m_userDataSave.m_levelGame) {
        AdvanceLevelOverride();
        // Caught up with the profile: from here on its own level plays.
        if (*LevelOverride() >= profile->m_userDataSave.m_levelGame)
            ClearLevelOverride();
        return;
    }
    profile->LevelUp();
    AdvanceLevelOverride();
}

void UIComplete::ShowReward() {
    const HeistReward* reward = HeistReward::I.get();
    const int coins = reward ? reward->last().coins : 0;
    const int stars = reward ? reward->last().stars : 0;
    for (size_t i = 0; i < m_starImages.size(); ++i)
        if (m_starImages[i])
            m_starImages[i]->color = static_cast<int>(i) < stars ? m_starOn : m_starOff;
    if (m_txtCoins) {
        m_txtCoins->text = PageText::Format(m_coinsFormat, 0);
        StartCoroutine(CountCoins(coins));
    }
}

hh::Routine UIComplete::CountCoins(int coins) {
    constexpr int kSteps = 10;
    for (int n = 1; n <= kSteps; ++n) {
        co_await hh::WaitForSeconds{m_coinCountTime / kSteps};
        if (m_txtCoins)
            m_txtCoins->text = PageText::Format(m_coinsFormat, coins * n / kSteps);
    }
}

void UIComplete::CompleteAllLevel() {
    LevelLoader* loader = LevelLoader::Instance.get();
    if (!loader)
        return;
    // The loader's level is already raised by the win and stops at the last one, so it answers
    // true after the level before the last too; the level the scene built is the one just won.
    const int levels = static_cast<int>(loader->levels.size());
    const int won = loader->levelBuilt > 0 ? loader->levelBuilt : loader->levelPlaying;
    m_allDone = loader->CompleteAllLevel() && won >= levels;

    const PlayerHome* home = PlayerHome::I();
    const int placed = home ? static_cast<int>(home->m_realObstacles.size()) : 0;
    const int slots = home ? static_cast<int>(home->m_Obstacles.size()) : 0;
    if (m_txtTitle)
        m_txtTitle->text =
            m_allDone ? PageText::Format(m_allDoneTitle, levels) : PageText::Format(m_titleFormat, won);
    if (m_txtItems && m_allDone) {
        m_txtItems->text = PageText::Format(m_allDoneItems, levels);
    } else if (m_txtItems) {
        // Counted in one by one, a small beat for each piece brought home.
        m_txtItems->text = PageText::Format(m_itemsFormat, 0, slots);
        StartCoroutine(CountIn(placed, slots));
    }
    if (m_txtNextLabel)
        m_txtNextLabel->text = m_allDone ? m_allDoneNextText : m_nextText;
    ShowReward();
}

hh::Routine UIComplete::CountIn(int placed, int slots) {
    for (int n = 1; n <= placed; ++n) {
        co_await hh::WaitForSeconds{m_countStep};
        if (m_txtItems)
            m_txtItems->text = PageText::Format(m_itemsFormat, n, slots);
    }
}
