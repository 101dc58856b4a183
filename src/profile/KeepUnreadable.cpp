/*
 * Sets a stored text aside under a preferences key not yet in use.
 */
#include "profile/KeepUnreadable.h"

#include "platform/store/PlayerPrefs.h"

std::string KeepUnreadable(const std::string& key, const std::string& keptKey, const std::string& text) {
    std::string kept = keptKey;
    for (int n = 1; hh::PlayerPrefs::HasKey(kept); ++n)
        kept = keptKey + "-" + std::to_string(n);
    // Written before the old key is deleted, so one save covers both.
    hh::PlayerPrefs::SetString(kept, text);
    hh::PlayerPrefs::DeleteKey(key);
    (void)hh::PlayerPrefs::Save(); // the store logs its own failures
    return kept;
}
