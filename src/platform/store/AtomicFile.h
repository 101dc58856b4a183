#pragma once

#include "platform/core/Result.h"

#include <string>
#include <string_view>

namespace hh {

// Whole-file reads and crash-safe whole-file writes for the data directory.
class AtomicFile {
public:
    // Replaces `path` with `bytes` so that a crash or power loss leaves either the old file or the
    // new one, never a mix: writes "<path>.tmp-XXXXXX" in the same folder, syncs it, renames it over
    // `path`, then syncs the folder. On failure before the rename the old file is untouched and the
    // temporary file is gone. New files get mode 0644.
    static Status Write(const std::string& path, std::string_view bytes);

    static Result<std::string> Read(const std::string& path);

    // Removes the temporary files a Write of `path` leaves when the process dies before its
    // rename ("<path>.tmp-" and six letters or digits, regular files only). Returns how many.
    static int RemoveStaleTemporaries(const std::string& path);

    // True when something (file, folder, anything) exists at `path`.
    static bool Exists(const std::string& path);

    // Renames `path` to "<path>.corrupt-YYYYMMDD-HHMMSS" (local time), adding "-1", "-2", ... when
    // that name is taken; never overwrites and never deletes. `newPath` (optional) receives the
    // new name.
    static Status MoveAside(const std::string& path, std::string* newPath);
};

} // namespace hh
