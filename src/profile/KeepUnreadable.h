#pragma once

#include <string>

// Moves a stored value that cannot be read from `key` to the first free key of `keptKey`,
// `keptKey`-1, `keptKey`-2, ... and saves, so the player's text is kept rather than overwritten;
// an older kept text is never replaced. Returns the key it is kept under.
std::string KeepUnreadable(const std::string& key, const std::string& keptKey, const std::string& text);
