#pragma once

#include "platform/core/Log.h"
#include "platform/data/AssetFile.h"
#include "platform/input/Input.h"
#include "platform/input/RecordingHeader.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

class World;

// Writes a world's play as a touch script that `run --script` replays exactly: every input
// event as it reached the game, stamped with the time of the frame it was queued in, positions
// on the reference screen; the log lines of each frame as comments; the first result; and at
// the end the number of frames and the world's digest. Any front end (the window, the browser,
// a headless run) records the same way:
//   InputRecorder recorder(world, header, &file);  // before the first frame
//   each frame: world.Tick(dt); recorder.EndFrame(screenPixels);
//   recorder.Finish();                               // before the world goes
// The game's frames must be of one fixed length (see FramePacer) for the replay to be exact.
// While it records it is the world's input tap and the log's sink (passing every line on).
class InputRecorder final : public InputTap, public LogSink {
public:
    // `out` receives the text frame by frame (a file keeps what came before a crash); without
    // it the text is kept in text().
    InputRecorder(World& world, const RecordingHeader& header, std::ostream* out = nullptr);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // After each World::Tick, with the game's screen in pixels during that frame.
    void EndFrame(Vector2 screenPixels);
    // Writes the end line (frames run and the world's digest) and stops recording.
    void Finish();
    bool finished() const { return m_finished; }

    // A recording never grows past what a replay reads (kMaxAssetFileBytes unless set): near
    // the limit it ends with a line that says so and its end line, and logs that it stopped.
    void SetLimit(size_t bytes) { m_limit = bytes; }
    bool stopped() const { return m_stopped; }

    // Everything written so far, when no stream was given.
    const std::string& text() const { return m_text; }

    void OnQueued(const InputEvent& e) override;
    void Write(std::string_view line) override;

private:
    struct Entry {
        bool isEvent = false;
        InputEvent event;
        std::string logLine;
    };
    static constexpr size_t kEndReserve = 256; // the stop line and the end line
    void Emit(const std::string& line);
    void FrameLines(Vector2 screenPixels, std::vector<std::string>& lines);
    void Stop(uint64_t frames, bool withHash);
    void Detach();
    std::string FormatEvent(const std::string& time, const InputEvent& e, const InputEvent* next,
                            bool& usedNext) const;

    World& m_world;
    std::ostream* m_out;
    std::string m_text;
    Vector2 m_reference;
    Vector2 m_screen;
    std::vector<Entry> m_frame; // what came this frame, in order
    LogSink* m_previousSink = nullptr;
    bool m_attached = false;
    bool m_resultWritten = false;
    float m_frameLength = 0; // of the first frame
    bool m_warnedFrames = false;
    bool m_finished = false;
    bool m_stopped = false;
    size_t m_bytes = 0;
    size_t m_limit = kMaxAssetFileBytes;
};

} // namespace hh
