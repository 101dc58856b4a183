#pragma once

#include "app/Options.h"
#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/input/RecordingHeader.h"

#include <string>

namespace hh {
class TouchScript;
}

namespace app {

// The header of a recording made now: the level the profile starts on (after --level), the
// seed, the screen, the program's version and the digest of the data in `assetsDir`.
hh::RecordingHeader RecordingHeaderFor(const Options& options, const std::string& assetsDir,
                                       hh::Vector2 screen);

// Before a recording is replayed: takes its level and seed into `options` (a --level or
// --seed that differs is an error) and checks that the data is the data it was made on
// (unless --any-data). The error says why the replay cannot be exact.
hh::Status PrepareReplay(const hh::TouchScript& script, const std::string& assetsDir, Options& options);

// A data folder of its own for a replay, so that replaying never touches the player's
// profile; removed when it goes.
class ScratchDataDir {
public:
    ScratchDataDir();
    ~ScratchDataDir();
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace app
