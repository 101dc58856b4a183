#pragma once

#include "platform/core/Math.h"
#include "platform/core/Result.h"

#include <cstdint>
#include <optional>
#include <string>

namespace hh {

// What a recording says about the game it was made in: its first line, and the lines that note
// the result and the end. All are comments to a reader that does not know them, so a recording
// is an ordinary touch script:
//   # heisthold recording: level=3 seed=1 screen=540x960 version=0.1.0 assets=1f2e3d4c5b6a7980
//   # result: win after 23.45 s
//   # end: frames=1874 hash=0123456789abcdef
struct RecordingHeader {
    int level = 1;
    uint64_t seed = 1;
    Vector2 screen{1080, 1920}; // the game's screen in pixels when it began
    std::string version;
    std::string assets; // digest of the data files (see DataDigest)

    std::string Format() const;
    // Parses the text after "# heisthold recording:"; unknown keys are skipped.
    static Result<RecordingHeader> Parse(const std::string& fields);
};

// The recording's end: how many frames the game ran and its state then.
struct RecordingEnd {
    long frames = 0;
    std::string hash;
};

inline constexpr const char* kRecordingTag = "# heisthold recording:";
inline constexpr const char* kRecordingResultTag = "# result:";
inline constexpr const char* kRecordingEndTag = "# end:";

} // namespace hh
