#pragma once

#include "platform/core/Result.h"

#include <cstddef>
#include <string>

namespace hh {

// Every data file the game ships is well under a megabyte; anything near this is a mistake
// (or a device such as /dev/zero standing in for a file).
constexpr size_t kMaxAssetFileBytes = 16u * 1024u * 1024u;

// Reads a whole data file. Only regular files (or links to them) of at most `maxBytes` are read:
// a folder, a FIFO or a device is refused instead of blocking or reading without end. Never throws.
Result<std::string> ReadAssetFile(const std::string& fullPath, size_t maxBytes = kMaxAssetFileBytes);

// Whether a regular file exists at the path; false on any filesystem error. Never throws.
bool IsAssetFile(const std::string& fullPath);

} // namespace hh
