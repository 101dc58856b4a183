#include "ui/UIComplete.h"

#include "flow/LevelLoader.h"
#include "loot/PlayerHome.h"
#include "profile/LevelOverride.h"
#include "profile/UserDataManager.h"
#include "ui/PageText.h"

void UIComplete::Start() {
    if (m_nextLevel)
        m_nextLevel->AddListener([] {
            UserDataManager::I()->LevelUp();
            AdvanceLevelOverride();
        });
}

void UIComplete::CompleteAllLevel() {
    LevelLoader* loader = LevelLoader::Instance.get();
    if (!loader)
        return;
    // The loader's level is already raised by the win and stops at the last one, so it answers
    // true after the level before the last too; the run's level (asked for, or the profile's,
    // which only the next-level button raises) is the one just won.
    const int levels = static_cast<int>(loader->levels.size());
    const UserDataManager* profile = UserDataManager::I();
    const int won =
        LevelOverride().value_or(profile ? profile->m_userDataSave.m_levelGame : loader->levelPlaying);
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
}

hh::Routine UIComplete::CountIn(int placed, int slots) {
    for (int n = 1; n <= placed; ++n) {
        co_await hh::WaitForSeconds{m_countStep};
        if (m_txtItems)
            m_txtItems->text = PageText::Format(m_itemsFormat, n, slots);
    }
}
