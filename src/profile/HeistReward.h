#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Pays for a win: coins (a base that grows with the level, a bonus when no neighbour saw the
// thief, a bonus under the level's par time) and stars (one each for the win, for staying
// unseen and for beating par). The best stars of each level are kept in PlayerProgress.
class HeistReward : public hh::Behaviour {
public:
    const char* TypeName() const override { return "HeistReward"; }

    // The scene's copy; goes with its scene, so every level starts unseen and unpaid.
    static inline hh::Ref<HeistReward> I;

    int m_baseCoins = 10;    // for winning level 1
    int m_coinsPerLevel = 5; // added to the base for each level after the first
    int m_unseenBonus = 15;  // no neighbour saw the thief with his furniture
    int m_parBonus = 10;     // won within the level's par time

    struct Result {
        int level = 0;
        int coins = 0;
        int stars = 0;
        bool unseen = false;
        bool underPar = false;
        float seconds = 0.0f; // from the first step to the win
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // What a win of `level` pays, as the fields say.
    Result Score(int level, bool unseen, float seconds, float parTime) const;
    // The last win's payment; level 0 before any win in this scene.
    const Result& last() const { return m_last; }
    bool seen() const { return m_seen; }
    float secondsPlayed() const;

private:
    void OnWon();

    Result m_last;
    bool m_seen = false;
    bool m_started = false;
    float m_startTime = 0.0f;
    bool m_paid = false;
};
