#pragma once

#include "app/Options.h"
#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/input/InputRecorder.h"
#include "platform/store/OutputFile.h"

#include <memory>
#include <string>

namespace hh {
class World;
}

namespace app {

// A run's touches, keys and log written for --record's file as the run plays, frame by frame,
// into a temporary file beside it that replaces it at Finish: a replay recording itself into
// its own file reads the old one whole, a kill leaves it whole, and what came before a crash is
// kept in the temporary file.
class RunRecording {
public:
    // Null when the run is not recorded; an error when the file cannot be written. Starts after
    // the scene is loaded: the header names the level the profile starts on.
    static hh::Result<std::unique_ptr<RunRecording>> Start(const Options& options, hh::World& world,
                                                           const std::string& assetsDir, hh::Vector2 screen);
    RunRecording(const RunRecording&) = delete;
    RunRecording& operator=(const RunRecording&) = delete;

    // After each World::Tick, with the game's screen in pixels during that frame.
    void EndFrame(hh::Vector2 screenPixels) { m_recorder->EndFrame(screenPixels); }
    // Writes the end line, stops recording and puts the file in place. The error is the first
    // write that failed ("cannot write FILE: No space left on device"); the old file is kept then.
    hh::Status Finish();

private:
    RunRecording() = default;
    std::unique_ptr<hh::OutputFile> m_file;
    std::unique_ptr<hh::InputRecorder> m_recorder; // goes before the file it writes to
};

} // namespace app
