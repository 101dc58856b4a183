/*
 * Times the level from the first frame of play and pays once when the win event arrives. Events
 * feed it: one marks the thief as seen, the other runs OnWon(), which scores the level, stores the
 * result in m_last and passes coins and stars to the profile. Both subscriptions end when it is
 * disabled.
 */
#include "profile/HeistReward.h"

#include "flow/GameEvents.h"
#include "flow/GameManager.h"
#include "flow/LevelInfo.h"
#include "flow/LevelLoader.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "profile/PlayerProgress.h"
#include "profile/UserDataManager.h"

void HeistReward::Awake() {
    I = this;
}

void HeistReward::OnEnable() {
    GameEvents::OnThiefSeen.Add(this, [this] { m_seen = true; });
    GameEvents::OnLevelWon.Add(this, [this] { OnWon(); });
}

void HeistReward::OnDisable() {
    GameEvents::OnThiefSeen.Remove(this);
    GameEvents::OnLevelWon.Remove(this);
}

void HeistReward::Update() {
    // The clock starts with the first step, not when the level loads: reading the start page
    // costs nothing.
    if (!m_started && GameManager::I && GameManager::I->IsGamePlaying()) {
        m_started = true;
        m_startTime = hh::Time::time();
    }
}

float HeistReward::secondsPlayed() const {
    if (m_paid)
        return m_last.seconds; // the clock stops at the win
    return m_started ? hh::Time::time() - m_startTime : 0.0f;
}

// With the default fields, level 3 won unseen in 50 s against a par of 60 pays 10 + 5 * 2 + 15 +
// 10 = 45 coins and 3 stars. Exactly par still counts; a par of 0 gives no bonus.
HeistReward::Result HeistReward::Score(int level, bool unseen, float seconds, float parTime) const {
    Result r;
    r.level = level;
    r.unseen = unseen;
    r.seconds = seconds;
    r.underPar = parTime > 0.0f && seconds <= parTime;
    r.coins = m_baseCoins + m_coinsPerLevel * (level > 1 ? level - 1 : 0);
    r.stars = 1;
    if (r.unseen) {
        r.coins += m_unseenBonus;
        ++r.stars;
    }
    if (r.underPar) {
        r.coins += m_parBonus;
        ++r.stars;
    }
    return r;
}

void HeistReward::OnWon() {
    // The debug key can win twice in a row; a level pays once.
    if (m_paid)
        return;
    // Read before m_paid is set: from then on secondsPlayed() answers from m_last, which is not
    // filled yet.
    const float seconds = secondsPlayed();
    m_paid = true;
    const int level = LevelLoader::Instance ? LevelLoader::Instance->levelPlaying : 1;
    const LevelInfo* info = hh::FindObjectOfType<LevelInfo>();
    m_last = Score(level, !m_seen, seconds, info ? info->m_parTime : 0.0f);
    if (UserDataManager* profile = UserDataManager::I())
        profile->AddMoney(m_last.coins);
    if (PlayerProgress* progress = PlayerProgress::I())
        progress->RecordStars(level, m_last.stars);
}
