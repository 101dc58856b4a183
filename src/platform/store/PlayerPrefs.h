#pragma once

#include "platform/core/Result.h"
#include "platform/store/PreferencesStore.h"

#include <string>

namespace hh {

// The preferences as game code reaches them: class-wide calls on the store the app installed
// with Use(). Until then (and after Use(nullptr)) they work on a memory-only store, so a test or
// tool that never installs one still runs. Main thread only.
class PlayerPrefs {
public:
    // Does not take ownership; `store` must outlive its use here. nullptr = memory-only store.
    static void Use(PreferencesStore* store);
    static PreferencesStore& Current();

    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, std::string value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Flushes the current store to its file. A failure is logged by the store; game code, which
    // cannot recover, discards the Status with a (void) cast.
    static Status Save();
};

} // namespace hh
