#pragma once

#include "flow/DSingleton.h"
#include "profile/UserDataSave.h"

#include <optional>
#include <string>
#include <vector>

// The player's profile in memory, stored as one JSON text under "DataSave" in the preferences
// and written back after every change.
class UserDataManager : public DSingleton<UserDataManager> {
public:
    const char* TypeName() const override { return "UserDataManager"; }

    static inline const std::string KEY_DATA_SAVE = "DataSave";
    // Where a stored profile that cannot be read is kept, so that no player data is lost.
    static inline const std::string KEY_DATA_UNREADABLE = "DataSave.unreadable";

    UserDataSave m_userDataSave;

    // Loads or creates the profile and updates the daily streak. Every copy does this, also a
    // duplicate about to be removed.
    void Awake() override;

    // None when nothing is stored. Stored text that is not a profile is moved to
    // KEY_DATA_UNREADABLE (logged) and also gives none.
    std::optional<UserDataSave> GetDataFromSave();
    void Save();
    void ResetMe();
    // Deletes every key of the preferences, not only the profile.
    void ClearData();
    void CheckAddNewData() { Save(); }
    // Yesterday's start continues the run; any other day starts it again at 0.
    void CheckConsecutiveDays();
    void SetDayConsecutive();
    void LevelUp();
    void AddMoney(int value);
    void SetBestLevel(int levelIn);
    void SetBestScoreLevel(int scoreIn);
    void SetBestScoreEndless(int scoreIn);
    // One entry per item config; not stored.
    std::vector<ItemData> ListItem() const;
    // An id that is not an item (in the configs and in the profile) is logged and ignored.
    void SetCurrentItem(int id);
    void UnlockItem(int id);
    void UnlockSkinPackage(int id, SkinPackage skinInfo);
    std::vector<SkinPackage> ResetSkinPackage() const { return {}; }

    int currentLevel() const { return m_currentLevel; }

    // A new player's profile, last opened now.
    static UserDataSave FreshProfile();
    // Parses stored text; none for empty text; for bad text, `problem` says why.
    static std::optional<UserDataSave> Parse(const std::string& text, std::string* problem);
    // Reads the stored profile the way the store does on creation (moving bad text aside).
    static std::optional<UserDataSave> ReadStored();
    static void Store(const UserDataSave& data);

private:
    int m_currentLevel = 0; // copy of m_levelGame taken at every save
};
