/*
 * Forwards each static call to whichever store Current() picks at that moment, so a switch through
 * Use() takes effect from the next call. No values are held here; they live in the chosen store.
 */
#include "platform/store/PlayerPrefs.h"

#include <utility>

namespace hh {
namespace {

// Returns a reference to the pointer so that Use() can assign through it.
PreferencesStore*& Installed() {
    static PreferencesStore* store = nullptr;
    return store;
}

// One fallback lives for the whole process. Values set before Use() stay in it and are not carried
// over to the installed store.
PreferencesStore& MemoryOnly() {
    static PreferencesStore store{""};
    return store;
}

} // namespace

void PlayerPrefs::Use(PreferencesStore* store) {
    Installed() = store;
}

PreferencesStore& PlayerPrefs::Current() {
    return Installed() ? *Installed() : MemoryOnly();
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Current().GetString(key, defaultValue);
}

void PlayerPrefs::SetString(const std::string& key, std::string value) {
    Current().SetString(key, std::move(value));
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Current().GetInt(key, defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Current().SetInt(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Current().GetFloat(key, defaultValue);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Current().SetFloat(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Current().HasKey(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Current().DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    Current().DeleteAll();
}

Status PlayerPrefs::Save() {
    return Current().Save();
}

} // namespace hh
