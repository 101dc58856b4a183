#pragma once

#include "app/Options.h"
#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/input/InputRecorder.h"

#include <fstream>
#include <memory>
#include <string>

namespace hh {
class World;
}

namespace app {

// A run's touches, keys and log written to --record's file as the run plays, frame by frame,
// so that what came before a crash is kept.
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
    // Writes the end line and stops recording.
    void Finish() { m_recorder->Finish(); }

private:
    RunRecording() = default;
    std::ofstream m_file;
    std::unique_ptr<hh::InputRecorder> m_recorder; // goes before the file it writes to
};

} // namespace app
