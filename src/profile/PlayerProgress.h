#pragma once

#include "flow/DSingleton.h"
#include "profile/ProgressSave.h"

#include <optional>
#include <string>

namespace hh {
struct DateTime;
}

// The player's progress beyond the profile, stored as one JSON text under "Progress" in the
// preferences and written back after every change, the same atomic way as the profile. A stored
// text that cannot be read is moved aside and progress starts fresh; the profile is never touched.
class PlayerProgress : public DSingleton<PlayerProgress> {
public:
    const char* TypeName() const override { return "PlayerProgress"; }

    static inline const std::string KEY_PROGRESS = "Progress";
    static inline const std::string KEY_PROGRESS_UNREADABLE = "Progress.unreadable";

    ProgressSave m_progress;

    void Awake() override;
    void Save();

    // Best stars of a level (counted from 1); 0 for a level never won.
    int Stars(int level) const;
    // Keeps the better of the stored and the new count (0 to 3); saves when it grew.
    bool RecordStars(int level, int stars);

    bool Owns(const std::string& item) const;
    void Own(const std::string& item);
    void ChooseColour(const std::string& item);
    void ChooseFloor(const std::string& item);

    bool HasSeenCard(const std::string& card) const;
    void MarkCardSeen(const std::string& card);

    // True when no daily reward was taken on `today`'s calendar date.
    bool RewardDue(const hh::DateTime& today) const;
    void TakeReward(const hh::DateTime& today);

    // A new player's progress: nothing won or bought, today's reward counted as taken (a new
    // player is welcomed by the game itself, not by a reward page).
    static ProgressSave FreshProgress();
    // Parses stored text; none for empty text; for bad text, `problem` says why.
    static std::optional<ProgressSave> Parse(const std::string& text, std::string* problem);
    // Reads the stored progress, moving bad text aside (logged).
    static std::optional<ProgressSave> ReadStored();
    static void Store(const ProgressSave& progress);
    static std::string DayText(const hh::DateTime& day);
};
