#pragma once

#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIPage.h"

#include <string>
#include <vector>

// The level-complete page. Its next-level button moves on to the next level; the scene binds
// the same button to reload the play scene, which then builds that level. Once the last level
// is won it says so instead of announcing a level that would silently start over.
class UIComplete : public UIPage {
public:
    const char* TypeName() const override { return "UIComplete"; }

    hh::Ref<hh::Button> m_nextLevel;
    // False: next-level raises the profile's level, as the page always did. True: the win has
    // already saved the level after it, so next-level only chooses that level to be built.
    bool m_nextAfterKeptWin = false;
    // Texts the page fills when the level is won; "{0}" and "{1}" stand for the numbers.
    hh::Ref<hh::Text> m_txtTitle;     // "{0}": the level won
    hh::Ref<hh::Text> m_txtItems;     // "{0}": pieces brought home, "{1}": slots of the home
    hh::Ref<hh::Text> m_txtNextLabel; // the next-level button's label
    std::string m_titleFormat = "Level {0} complete!";
    std::string m_itemsFormat = "{0} of {1} pieces home";
    std::string m_nextText = "Next level";
    std::string m_allDoneTitle = "Every level done!";
    std::string m_allDoneItems = "All {0} homes furnished";
    std::string m_allDoneNextText = "Play again";
    float m_countStep = 0.15f; // seconds per piece as the pieces home are counted in
    // The win's pay (HeistReward): coins counted in, one image per star, lit for each earned.
    hh::Ref<hh::Text> m_txtCoins; // "{0}": coins won
    std::string m_coinsFormat = "+{0}";
    float m_coinCountTime = 0.8f; // seconds to count the coins in
    std::vector<hh::Ref<hh::Image>> m_starImages;
    hh::Color m_starOn{1.0f, 0.8f, 0.2f, 1.0f};
    hh::Color m_starOff{0.75f, 0.75f, 0.78f, 0.6f};
    // true: after a replay of a level below the profile's, the next-level button moves the run on
    // without raising the profile's level (which would skip levels); false: it always raises it.
    bool m_replaysKeepLevel = false;

    void Start() override;
    // Asks the level loader whether the last level has been reached and fills the page's texts
    // for the level just won, or for the end of the game.
    void CompleteAllLevel();
    bool allLevelsDone() const { return m_allDone; }

private:
    hh::Routine CountIn(int placed, int slots);
    hh::Routine CountCoins(int coins);
    void ShowReward();
    void NextLevel();
    bool m_allDone = false;
};
