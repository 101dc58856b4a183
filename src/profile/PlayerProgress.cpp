/*
 * Keeps stars, store items, seen cards and the last reward day in m_progress and mirrors them to
 * the preferences as JSON. Awake loads them through ReadStored and Parse, or falls back to
 * FreshProgress. From then on queries read memory, while the changing methods update memory first
 * and then call Save. Awake has to come before any change, since a Save ahead of it would write a
 * default record over the stored one.
 */
#include "profile/PlayerProgress.h"

#include "platform/core/Log.h"
#include "platform/store/DateTime.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/PlayerPrefs.h"
#include "profile/KeepUnreadable.h"

#include <algorithm>
#include <cstdio>
#include <utility>

void PlayerProgress::Awake() {
    DSingleton<PlayerProgress>::Awake();
    std::optional<ProgressSave> stored = ReadStored();
    m_progress = stored ? std::move(*stored) : FreshProgress();
    // A fresh record is stored at once. Otherwise a start tomorrow could build another one, again
    // with that day's reward counted as taken.
    if (!stored)
        Save();
}

std::optional<ProgressSave> PlayerProgress::Parse(const std::string& text, std::string* problem) {
    if (text.empty())
        return std::nullopt;
    ProgressSave progress;
    hh::Status read = hh::JsonRecord::FromJson(text, progress);
    if (!read) {
        if (problem)
            *problem = read.error();
        return std::nullopt;
    }
    // Counts out of range are corrected rather than failing the whole record: 7 becomes 3 and -1
    // becomes 0.
    for (int32_t& s : progress.m_stars)
        s = std::clamp<int32_t>(s, 0, 3);
    return progress;
}

std::optional<ProgressSave> PlayerProgress::ReadStored() {
    const std::string text = hh::PlayerPrefs::GetString(KEY_PROGRESS, "");
    std::string problem;
    std::optional<ProgressSave> progress = Parse(text, &problem);
    // Empty text means nothing is stored yet, which is no error, so it is neither moved nor
    // logged.
    if (!progress && !text.empty()) {
        // Kept, not overwritten: it may hold stars and purchases worth restoring by hand.
        const std::string key = KeepUnreadable(KEY_PROGRESS, KEY_PROGRESS_UNREADABLE, text);
        Debug::Log("PlayerProgress: the stored progress cannot be read (" + problem + "); kept under \"" +
                   key + "\", starting fresh");
    }
    return progress;
}

void PlayerProgress::Store(const ProgressSave& progress) {
    hh::PlayerPrefs::SetString(KEY_PROGRESS, hh::JsonRecord::ToJson(progress));
    (void)hh::PlayerPrefs::Save(); // the store logs its own failures
}

void PlayerProgress::Save() {
    Store(m_progress);
}

ProgressSave PlayerProgress::FreshProgress() {
    ProgressSave p;
    p.m_lastRewardDay = DayText(hh::DateTime::Now());
    return p;
}

std::string PlayerProgress::DayText(const hh::DateTime& day) {
    char text[16];
    // Zero padding gives a date one fixed spelling (month 3 is "03"), which RewardDue needs
    // because it compares texts.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
    return text;
}

int PlayerProgress::Stars(int level) const {
    if (level < 1 || static_cast<size_t>(level) > m_progress.m_stars.size())
        return 0;
    return m_progress.m_stars[static_cast<size_t>(level - 1)];
}

bool PlayerProgress::RecordStars(int level, int stars) {
    stars = std::clamp(stars, 0, 3);
    // Stars gives 0 for a level not in the list, so a result of 0 stars is not stored.
    if (level < 1 || stars <= Stars(level))
        return false;
    // Recording level 5 in a list of 2 fills levels 3 and 4 with 0 stars.
    if (m_progress.m_stars.size() < static_cast<size_t>(level))
        m_progress.m_stars.resize(static_cast<size_t>(level), 0);
    m_progress.m_stars[static_cast<size_t>(level - 1)] = stars;
    Save();
    return true;
}

bool PlayerProgress::Owns(const std::string& item) const {
    const std::vector<std::string>& owned = m_progress.m_owned;
    return std::find(owned.begin(), owned.end(), item) != owned.end();
}

void PlayerProgress::Own(const std::string& item) {
    // Keeps the item from being listed twice and spares a write.
    if (Owns(item))
        return;
    m_progress.m_owned.push_back(item);
    Save();
}

// Ownership is not checked here; StoreCatalog::Choose does that before calling.
void PlayerProgress::ChooseColour(const std::string& item) {
    m_progress.m_colour = item;
    Save();
}

void PlayerProgress::ChooseFloor(const std::string& item) {
    m_progress.m_floor = item;
    Save();
}

bool PlayerProgress::HasSeenCard(const std::string& card) const {
    const std::vector<std::string>& seen = m_progress.m_cardsSeen;
    return std::find(seen.begin(), seen.end(), card) != seen.end();
}

void PlayerProgress::MarkCardSeen(const std::string& card) {
    if (HasSeenCard(card))
        return;
    m_progress.m_cardsSeen.push_back(card);
    Save();
}

bool PlayerProgress::RewardDue(const hh::DateTime& today) const {
    // Tests for a different date, not a later one.
    return m_progress.m_lastRewardDay != DayText(today);
}

void PlayerProgress::TakeReward(const hh::DateTime& today) {
    m_progress.m_lastRewardDay = DayText(today);
    Save();
}
