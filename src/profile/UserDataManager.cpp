/*
 * Loads the player's profile, keeps it in memory, stores it and counts the daily streak. Awake
 * reads the stored text or creates a new profile, saves it, and then compares the last open day
 * with today. The methods that change the profile update m_userDataSave and then call Save, which
 * corrects bad values, refreshes m_currentLevel and writes the whole profile as JSON. Code that
 * changes m_userDataSave directly must call Save itself, or the change stays in memory until the
 * next one.
 */
#include "profile/UserDataManager.h"

#include "platform/core/Log.h"
#include "platform/store/DateTime.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/PlayerPrefs.h"
#include "profile/ItemFactory.h"
#include "profile/KeepUnreadable.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace {

// Counters stop at the largest value instead of wrapping to a negative one.
int32_t SaturatingAdd(int32_t a, int64_t b) {
    // Added in 64 bits so that the sum itself does not overflow: 2147483647 + 1 is 2147483648 here
    // and is then cut back to 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

// A stored profile edited by hand (or by an older fault) may hold values no play can reach.
void KeepSane(UserDataSave& d) {
    // The level counts from 1 and the day counters from 0; other fields are left as stored.
    if (d.m_levelGame < 1)
        d.m_levelGame = 1;
    if (d.m_daySave < 0)
        d.m_daySave = 0;
    if (d.m_dayLoginConsecutive < 0)
        d.m_dayLoginConsecutive = 0;
}

} // namespace

void UserDataManager::Awake() {
    DSingleton<UserDataManager>::Awake();
    // This first read only finds out whether a usable profile exists. If not, ResetMe stores a
    // fresh one for the second read to load. Unreadable text has left the key by then, so it is
    // not moved aside twice. Should the second read fail, the profile from ResetMe stays in
    // memory.
    if (!GetDataFromSave())
        ResetMe();
    if (std::optional<UserDataSave> stored = GetDataFromSave())
        m_userDataSave = std::move(*stored);
    // Comes before the streak check so that it starts from corrected values: a stored m_daySave of
    // -3 is 0 before a day is added.
    Save();
    CheckConsecutiveDays();
}

std::optional<UserDataSave> UserDataManager::Parse(const std::string& text, std::string* problem) {
    if (text.empty())
        return std::nullopt;
    UserDataSave data;
    hh::Status read = hh::JsonRecord::FromJson(text, data);
    if (!read) {
        if (problem)
            *problem = read.error();
        // Whatever the failed read left in data is dropped, so callers get a complete profile or
        // none.
        return std::nullopt;
    }
    return data;
}

std::optional<UserDataSave> UserDataManager::ReadStored() {
    const std::string text = hh::PlayerPrefs::GetString(KEY_DATA_SAVE, "");
    std::string problem;
    std::optional<UserDataSave> data = Parse(text, &problem);
    if (!data && !text.empty()) {
        // Keep the player's text rather than overwrite it with a new profile. An older kept text
        // is not replaced: the first unreadable one is the likeliest to hold real progress.
        const std::string key = KeepUnreadable(KEY_DATA_SAVE, KEY_DATA_UNREADABLE, text);
        Debug::Log("UserDataManager: the stored profile cannot be read (" + problem + "); kept under \"" +
                   key + "\", starting a new one");
    }
    return data;
}

std::optional<UserDataSave> UserDataManager::GetDataFromSave() {
    return ReadStored();
}

void UserDataManager::Store(const UserDataSave& data) {
    hh::PlayerPrefs::SetString(KEY_DATA_SAVE, hh::JsonRecord::ToJson(data));
    (void)hh::PlayerPrefs::Save(); // the store logs its own failures
}

void UserDataManager::Save() {
    // Corrected before the copy and the write, so both hold the same level: 0 becomes 1 in
    // m_currentLevel and in the stored text.
    KeepSane(m_userDataSave);
    m_currentLevel = m_userDataSave.m_levelGame;
    Store(m_userDataSave);
}

UserDataSave UserDataManager::FreshProfile() {
    // Members not set below, such as the item and theme lists, keep their zero or empty defaults.
    UserDataSave d;
    d.m_levelGame = 1;
    d.m_bestScoreLevel = 0;
    d.m_bestScoreEndLess = 0;
    d.m_levelExp = 0;
    d.m_skinPackage = 0;
    d.m_darkMode = false;
    d.m_sound = true;
    d.m_music = true;
    d.m_vibrate = true;
    d.m_firstOpen = true;
    d.m_diamon = 0;
    d.m_money = 0;
    d.m_daySave = 0;
    d.m_dayLoginConsecutive = 0;
    // Today is not the day after itself, so the streak check in the same Awake leaves a new
    // player's run at 0.
    d.m_lastOpenDay = hh::DateTime::Now().ToString();
    return d;
}

void UserDataManager::ResetMe() {
    m_userDataSave = FreshProfile();
    Save();
}

void UserDataManager::ClearData() {
    hh::PlayerPrefs::DeleteAll();
    (void)hh::PlayerPrefs::Save();
}

void UserDataManager::CheckConsecutiveDays() {
    const hh::DateTime now = hh::DateTime::Now();
    // The text may fail to parse, for instance when it is empty; that counts as a broken run, not
    // as a failed load.
    hh::Result<hh::DateTime> last = hh::DateTime::Parse(m_userDataSave.m_lastOpenDay);
    bool consecutive = false;
    if (last) {
        // Only the calendar date of one day later counts, not the time of day.
        const hh::DateTime next = last->AddDays(1);
        consecutive = next.day == now.day && next.month == now.month && next.year == now.year;
    } else {
        Debug::Log("UserDataManager: the last open day \"" + m_userDataSave.m_lastOpenDay +
                   "\" is not a date; the day streak starts again");
    }
    if (consecutive) {
        // Starts on three days in a row take this through 0, 1 and 2.
        m_userDataSave.m_daySave = SaturatingAdd(m_userDataSave.m_daySave, 1);
        m_userDataSave.m_lastOpenDay = now.ToString();
        // Called after m_daySave has grown, because it compares the longest run with that value.
        SetDayConsecutive();
        Save();
    } else {
        // Only the current run ends. The longest run stays, so streak items in the store remain
        // within reach.
        m_userDataSave.m_daySave = 0;
        m_userDataSave.m_lastOpenDay = now.ToString();
        Save();
    }
}

void UserDataManager::SetDayConsecutive() {
    // The longest run only rises: with 4 stored, a current run of 5 makes it 5, while a run of 2
    // leaves it at 4.
    if (m_userDataSave.m_dayLoginConsecutive < m_userDataSave.m_daySave)
        m_userDataSave.m_dayLoginConsecutive = m_userDataSave.m_daySave;
    Save();
}

void UserDataManager::LevelUp() {
    m_userDataSave.m_levelGame = SaturatingAdd(m_userDataSave.m_levelGame, 1);
    Save();
}

void UserDataManager::AddMoney(int value) {
    // The value may be negative, as when StoreCatalog::Purchase takes a price. Nothing here stops
    // the balance from going below zero, so callers must check it first.
    m_userDataSave.m_money = SaturatingAdd(m_userDataSave.m_money, value);
    Save();
}

void UserDataManager::SetBestLevel(int levelIn) {
    // A lower level changes nothing: with the profile at 7, passing 5 leaves 7. The two best-score
    // setters below work the same way.
    if (m_userDataSave.m_levelGame < levelIn)
        m_userDataSave.m_levelGame = levelIn;
    Save();
}

void UserDataManager::SetBestScoreLevel(int scoreIn) {
    if (m_userDataSave.m_bestScoreLevel < scoreIn)
        m_userDataSave.m_bestScoreLevel = scoreIn;
    Save();
}

void UserDataManager::SetBestScoreEndless(int scoreIn) {
    if (m_userDataSave.m_bestScoreEndLess < scoreIn)
        m_userDataSave.m_bestScoreEndLess = scoreIn;
    Save();
}

std::vector<ItemData> UserDataManager::ListItem() const {
    std::vector<ItemData> list;
    ItemFactory* factory = ItemFactory::I();
    if (!factory)
        return list;
    for (const ItemConfig& c : factory->m_itemConfigs) {
        // Built from the configs alone: an item without a lock counts as both unlocked and known.
        const bool free = c.m_unlockType == UnlockType::None;
        list.emplace_back(free, free, c.m_isCurrent);
    }
    return list;
}

void UserDataManager::SetCurrentItem(int id) {
    ItemFactory* factory = ItemFactory::I();
    // Without a factory the count is 0, so any id is turned away below and the pointer is not
    // used.
    const size_t configs = factory ? factory->m_itemConfigs.size() : 0;
    if (id < 0 || static_cast<size_t>(id) >= configs ||
        static_cast<size_t>(id) >= m_userDataSave.m_listItemData.size()) {
        Debug::Log("UserDataManager: SetCurrentItem(" + std::to_string(id) +
                   ") names no item; nothing changes");
        return;
    }
    const std::vector<ItemConfig>& items = factory->m_itemConfigs;
    // One item per type is in use, so choosing a brush leaves the current chisel alone.
    const ItemType type = items[static_cast<size_t>(id)].m_itemType;
    // The profile's list may be shorter than the configs: only entries both have are touched.
    for (size_t i = 0; i < items.size() && i < m_userDataSave.m_listItemData.size(); ++i)
        if (items[i].m_itemType == type)
            m_userDataSave.m_listItemData[i].m_isCurrent = false;
    ItemData& chosen = m_userDataSave.m_listItemData[static_cast<size_t>(id)];
    // Set after the loop, which clears the chosen item's own flag as well.
    chosen.m_isCurrent = true;
    chosen.m_isUserKnew = true;
    Save();
}

void UserDataManager::UnlockItem(int id) {
    // Checked against the profile's list alone, so an empty list turns away any id. The negative
    // test comes before the cast, which would turn -1 into a huge index.
    if (id < 0 || static_cast<size_t>(id) >= m_userDataSave.m_listItemData.size()) {
        Debug::Log("UserDataManager: UnlockItem(" + std::to_string(id) + ") names no item; nothing changes");
        return;
    }
    m_userDataSave.m_listItemData[static_cast<size_t>(id)].m_isUnlock = true;
    Save();
}

void UserDataManager::UnlockSkinPackage(int, SkinPackage) {
    Save();
}
