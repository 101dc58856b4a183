#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIPage.h"

#include <string>

// The daily reward, shown at the first start of a calendar day: the day of the player's streak
// and its coins, paid by the one button, which then goes on to the start page.
class UIDailyReward : public UIPage {
public:
    const char* TypeName() const override { return "UIDailyReward"; }

    hh::Ref<hh::Button> m_btnCollect;
    hh::Ref<hh::Text> m_txtDay;   // "{0}": days in a row, today included
    hh::Ref<hh::Text> m_txtBest;  // "{0}": the best run, in days (m_dayLoginConsecutive)
    hh::Ref<hh::Text> m_txtCoins; // "{0}": the coins
    std::string m_dayFormat = "Day {0}";
    std::string m_bestFormat = "Best streak: {0} days";
    std::string m_coinsFormat = "+{0}";
    int m_baseCoins = 20;   // the first day's coins
    int m_coinsPerDay = 10; // more for each day of the run, up to m_maxDays
    int m_maxDays = 7;

    // The coins for a run of `days` days in a row (the first day is 1).
    int CoinsFor(int days) const;
    // Shows the page when today's reward is due; false when it is not (or cannot be paid).
    bool OfferIfDue();
    void Start() override;
    // What the button does: pays, counts today as rewarded, goes on to the start page.
    void Collect();

private:
    int m_coins = 0;
    bool m_paid = true;
};
