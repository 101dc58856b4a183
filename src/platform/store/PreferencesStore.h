#pragma once

#include "platform/core/Result.h"

#include <map>
#include <string>

namespace hh {

// String keys to string values, kept in memory and saved as one JSON object of strings
// (typically "<data dir>/prefs.json"). Changes reach the file only through Save().
// Main thread only.
class PreferencesStore {
public:
    // An empty `path` makes a memory-only store: Load and Save do nothing and succeed.
    explicit PreferencesStore(std::string path);

    // Replaces the contents with the file's. A missing file gives an empty store. A file that
    // cannot be read or is not a JSON object of strings is renamed aside (never deleted), one log
    // line names both paths, and the store starts empty. If even the rename fails, or the file's
    // place holds something that is not a regular file (a folder, a FIFO), Save refuses to write
    // over it for the rest of this store's life. The Status is an error only in those cases.
    Status Load();
    // Writes every key atomically; logs and returns the failure.
    Status Save();
    // How many saves failed so far, so that a run can end saying its progress was not kept.
    int failedSaves() const { return m_failedSaves; }

    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, std::string value);
    // Values are kept as their text; a value that is not a whole number (or float) gives the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    void SetFloat(const std::string& key, float value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::string& Path() const { return m_path; }
    const std::map<std::string, std::string>& Values() const { return m_values; }

private:
    std::string m_path;
    std::map<std::string, std::string> m_values;
    // Set when an unreadable file could not be moved aside, so that saving would destroy it.
    std::string m_saveBlocked;
    int m_failedSaves = 0;
};

} // namespace hh
