#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the player has earned beyond the profile: stars per level, what he bought and chose in
// the store, which first-time cards he has seen, and the day of his last daily reward. Kept
// apart from the profile so that the profile's stored form never changes.
struct ProgressSave {
    std::vector<int32_t> m_stars;     // best stars of level N at index N - 1
    std::vector<std::string> m_owned; // store items bought or unlocked
    std::string m_colour;             // the thief's colour in use; empty: his own
    std::string m_floor;              // the home floor style in use; empty: the level's own
    std::vector<std::string> m_cardsSeen;
    std::string m_lastRewardDay; // "YYYY-MM-DD" of the last daily reward

    template <class V> void Visit(V& v) {
        v("m_stars", m_stars);
        v("m_owned", m_owned);
        v("m_colour", m_colour);
        v("m_floor", m_floor);
        v("m_cardsSeen", m_cardsSeen);
        v("m_lastRewardDay", m_lastRewardDay);
    }
};
