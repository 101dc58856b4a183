#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Unlock state of one item, index-aligned with ItemFactory's configs.
struct ItemData {
    bool m_isUnlock = false;
    bool m_isUserKnew = false; // the player has seen it
    bool m_isCurrent = false;  // the one in use

    ItemData() = default;
    ItemData(bool isUnlock, bool isUserknew, bool isCurrent)
        : m_isUnlock(isUnlock), m_isUserKnew(isUserknew), m_isCurrent(isCurrent) {}

    template <class V> void Visit(V& v) {
        v("m_isUnlock", m_isUnlock);
        v("m_isUserKnew", m_isUserKnew);
        v("m_isCurrent", m_isCurrent);
    }
};

// Unlock state of one theme.
struct SkinPackage {
    bool m_isUnlock = false;
    bool m_isUserKnew = false;
    bool m_isCurrent = false;

    SkinPackage() = default;
    SkinPackage(bool isUnlock, bool isUserKnew, bool isCurrent)
        : m_isUnlock(isUnlock), m_isUserKnew(isUserKnew), m_isCurrent(isCurrent) {}

    template <class V> void Visit(V& v) {
        v("m_isUnlock", m_isUnlock);
        v("m_isUserKnew", m_isUserKnew);
        v("m_isCurrent", m_isCurrent);
    }
};

// The player's profile. The stored JSON has these members in this order; the constructor
// leaves everything zero (ResetMe gives a new player's values).
struct UserDataSave {
    int32_t m_levelGame = 0;
    int32_t m_levelExp = 0;
    int32_t m_bestScoreLevel = 0;
    int32_t m_bestScoreEndLess = 0;
    int32_t m_lives = 0;
    int32_t m_diamon = 0;
    int32_t m_money = 0;
    int32_t m_skinPackage = 0;
    bool m_darkMode = false;
    bool m_sound = false;
    bool m_music = false;
    bool m_vibrate = false;
    bool m_firstOpen = false;
    int32_t m_daySave = 0;             // current run of consecutive log-in days, from 0
    int32_t m_dayLoginConsecutive = 0; // longest run reached
    std::string m_lastOpenDay;         // general date-time text of the last start-up
    std::string m_versionCode;
    std::vector<ItemData> m_listItemData;
    std::vector<SkinPackage> m_listThemes;

    template <class V> void Visit(V& v) {
        v("m_levelGame", m_levelGame);
        v("m_levelExp", m_levelExp);
        v("m_bestScoreLevel", m_bestScoreLevel);
        v("m_bestScoreEndLess", m_bestScoreEndLess);
        v("m_lives", m_lives);
        v("m_diamon", m_diamon);
        v("m_money", m_money);
        v("m_skinPackage", m_skinPackage);
        v("m_darkMode", m_darkMode);
        v("m_sound", m_sound);
        v("m_music", m_music);
        v("m_vibrate", m_vibrate);
        v("m_firstOpen", m_firstOpen);
        v("m_daySave", m_daySave);
        v("m_dayLoginConsecutive", m_dayLoginConsecutive);
        v("m_lastOpenDay", m_lastOpenDay);
        v("m_versionCode", m_versionCode);
        v("m_listItemData", m_listItemData);
        v("m_listThemes", m_listThemes);
    }
};
