#pragma once

#include "platform/core/Result.h"

#include <string>
#include <string_view>

namespace hh {

// Whole-file reads and crash-safe whole-file writes for the data directory.
class AtomicFile {
public:
    // Replaces `path` with `bytes` so that a crash or power loss leaves either the old file or the
    // new one, never a mix: an OutputFile written whole and committed (see there for what may be
    // replaced). On failure the old file is untouched and the temporary file is gone.
    static Status Write(const std::string& path, std::string_view bytes);

    static Result<std::string> Read(const std::string& path);

    // Removes the temporary files that writes of `path` left when their process died before the
    // rename ("<path>.tmp-" and six letters or digits, regular files only), but only those older
    // than kStaleTemporarySeconds and not locked by a live writer. Returns how many.
    static int RemoveStaleTemporaries(const std::string& path);
    static constexpr int kStaleTemporarySeconds = 60;

    // True when something (file, folder, anything) exists at `path`.
    static bool Exists(const std::string& path);

    // Renames `path` to "<path>.corrupt-YYYYMMDD-HHMMSS" (local time), adding "-1", "-2", ... when
    // that name is taken; never overwrites and never deletes. `newPath` (optional) receives the
    // new name.
    static Status MoveAside(const std::string& path, std::string* newPath);
};

} // namespace hh
