#include "platform/input/InputRecorder.h"

#include "platform/core/ProjectSettings.h"
#include "platform/core/World.h"
#include "platform/core/WorldHash.h"
#include "platform/data/AssetFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <vector>

namespace hh {
namespace {

// Frame times rounded down to the millisecond: a replay polls the line on the very frame it
// was recorded in, as long as frames are longer than a millisecond.
std::string FormatTime(double seconds) {
    // The small addition keeps a product that lands just under a whole millisecond from dropping
    // to the one before: 1149.99999999 gives 1150. At 60 frames a second the frame at 33.333 ms is
    // written as 0.033, which is later than the frame at 16.667 ms and so comes due on the right
    // one.
    long long ms = static_cast<long long>(std::floor(seconds * 1000.0 + 1e-7));
    char buffer[32];
    // The padding matters: 1050 ms has to read "1.050", since "1.50" would be half a second later.
    std::snprintf(buffer, sizeof buffer, "%lld.%03lld", ms / 1000, ms % 1000);
    return buffer;
}

// Enough digits that the replay, scaling back to the same screen, gets the very same float.
std::string FormatCoordinate(double v) {
    char buffer[32];
    // Pixel 100 on a screen 1170 wide is 92.30769231 on a reference 1080 wide; scaled back that is
    // 100.0000000025, which rounds to the float 100.
    std::snprintf(buffer, sizeof buffer, "%.10g", v);
    return buffer;
}

} // namespace

InputRecorder::InputRecorder(World& world, const RecordingHeader& header, std::ostream* out)
    : m_world(world), m_out(out), m_screen(header.screen) {
    m_reference = world.settings() ? world.settings()->referenceResolution : Vector2{1080, 1920};
    // The header goes out before the hooks are set, because TouchScript::Parse accepts it on the
    // first line only.
    Emit(header.Format());
    world.input().SetTap(this);
    m_previousSink = Log::SetSink(this);
    m_attached = true;
}

InputRecorder::~InputRecorder() {
    Detach();
}

void InputRecorder::Detach() {
    // Finish and the destructor both end up here. After Finish this returns before touching
    // m_world, so the recorder may then outlive the world.
    if (!m_attached)
        return;
    m_attached = false;
    // A tap or sink that someone else installed in the meantime is left in place.
    if (m_world.input().tap() == this)
        m_world.input().SetTap(nullptr);
    if (Log::Sink() == this)
        Log::SetSink(m_previousSink);
}

void InputRecorder::Emit(const std::string& line) {
    m_bytes += line.size() + 1;
    if (m_out) {
        *m_out << line << '\n';
    } else {
        m_text += line;
        m_text += '\n';
    }
}

// The event gets no time here; everything in the list takes the time EndFrame reads.
void InputRecorder::OnQueued(const InputEvent& e) {
    if (m_finished)
        return;
    Entry entry;
    entry.isEvent = true;
    entry.event = e;
    m_frame.push_back(std::move(entry));
}

void InputRecorder::Write(std::string_view line) {
    if (!m_finished) {
        Entry entry;
        entry.logLine = std::string(line);
        m_frame.push_back(std::move(entry));
    }
    // Pass the line on as if no recorder were there.
    Log::SetSink(m_previousSink);
    // The sink is swapped for this call, since with the recorder still installed the line would
    // come back into Write without end.
    Log::Write(line);
    Log::SetSink(this);
}

// Formats one event and sets usedNext when the line also covers the following one, which the
// caller must then skip.
std::string InputRecorder::FormatEvent(const std::string& time, const InputEvent& e, const InputEvent* next,
                                       bool& usedNext) const {
    usedNext = false;
    auto position = [&] {
        // The inverse of the scaling in TouchScript::Poll: x 270 on a screen 540 wide becomes 540
        // on a reference 1080 wide.
        double x = static_cast<double>(e.position.x) * m_reference.x / m_screen.x;
        double y = static_cast<double>(e.position.y) * m_reference.y / m_screen.y;
        return FormatCoordinate(x) + " " + FormatCoordinate(y);
    };
    switch (e.type) {
    case InputEvent::Type::TouchDown:
        return time + " down " + position();
    case InputEvent::Type::TouchMove:
        return time + " move " + position();
    case InputEvent::Type::TouchUp:
        return time + " up";
    case InputEvent::Type::TouchCancel:
        return time + " cancel";
    case InputEvent::Type::KeyDown:
        // A press and release in one frame is the script's tap.
        if (next && next->type == InputEvent::Type::KeyUp && next->key == e.key) {
            usedNext = true;
            return time + " key " + KeyCodeName(e.key);
        }
        return time + " keydown " + KeyCodeName(e.key);
    case InputEvent::Type::KeyUp:
        return time + " keyup " + KeyCodeName(e.key);
    case InputEvent::Type::Click:
        return time + " click " + e.path;
    }
    return time + " # unknown event";
}

void InputRecorder::EndFrame(Vector2 screenPixels) {
    if (m_finished)
        return;
    std::vector<std::string> lines;
    FrameLines(screenPixels, lines);
    size_t bytes = 0;
    for (const std::string& line : lines)
        bytes += line.size() + 1;
    // Room for the stop and end lines is kept; a frame that does not fit ends the recording
    // before it, where the world's digest is no longer known.
    if (m_bytes + bytes + kEndReserve > m_limit) {
        Stop(m_world.time().frameCount - 1, false);
        return;
    }
    for (const std::string& line : lines)
        Emit(line);
    if (m_out)
        m_out->flush();
    // Close to the limit the recording ends at a frame it can still vouch for with the digest.
    if (m_bytes + std::max(m_limit / 16, 2 * kEndReserve) > m_limit)
        Stop(m_world.time().frameCount, true);
}

void InputRecorder::Stop(uint64_t frames, bool withHash) {
    m_frame.clear();
    m_finished = true;
    m_stopped = true;
    Detach();
    const std::string limit = m_limit % (1024 * 1024) == 0 ? std::to_string(m_limit / (1024 * 1024)) + " MB"
                                                           : std::to_string(m_limit) + " bytes";
    Emit("# stopped: a replay reads at most " + limit + "; the game went on unrecorded");
    std::string end = std::string(kRecordingEndTag) + " frames=" + std::to_string(frames);
    if (withHash)
        end += " hash=" + WorldHash(m_world);
    Emit(end);
    if (m_out)
        m_out->flush();
    Log::Write("Recording stopped after frame " + std::to_string(frames) + ": a replay reads at most " +
               limit);
}

void InputRecorder::FrameLines(Vector2 screenPixels, std::vector<std::string>& lines) {
    const std::string time = FormatTime(m_world.time().time);
    // A replay runs frames of one length; say so where this game did not.
    const float dt = m_world.time().unscaledDeltaTime;
    if (m_frameLength == 0 && dt > 0)
        m_frameLength = dt;
    if (!m_warnedFrames && dt != m_frameLength) {
        m_warnedFrames = true;
        char buffer[160];
        std::snprintf(buffer, sizeof buffer,
                      "# warning: frame %llu lasted %.6f s, not %.6f s like the others; a replay may differ",
                      static_cast<unsigned long long>(m_world.time().frameCount), static_cast<double>(dt),
                      static_cast<double>(m_frameLength));
        lines.push_back(buffer);
    }
    if (screenPixels.x >= 1 && screenPixels.y >= 1 &&
        (screenPixels.x != m_screen.x || screenPixels.y != m_screen.y)) {
        m_screen = screenPixels;
        lines.push_back(time + " screen " + FormatCoordinate(m_screen.x) + " " +
                        FormatCoordinate(m_screen.y));
    }
    for (size_t i = 0; i < m_frame.size(); ++i) {
        const Entry& entry = m_frame[i];
        if (!entry.isEvent) {
            lines.push_back("# log " + time + ": " + entry.logLine);
            continue;
        }
        const InputEvent* next =
            i + 1 < m_frame.size() && m_frame[i + 1].isEvent ? &m_frame[i + 1].event : nullptr;
        bool usedNext = false;
        lines.push_back(FormatEvent(time, entry.event, next, usedNext));
        if (usedNext)
            ++i;
    }
    m_frame.clear();
    RunOutcome outcome = m_world.outcome();
    if (!m_resultWritten && outcome != RunOutcome::None) {
        m_resultWritten = true;
        // As a headless run reports it: whole frames of the fixed length.
        double elapsed = static_cast<double>(m_world.time().frameCount) * m_world.time().unscaledDeltaTime;
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "%s %s after %.2f s", kRecordingResultTag,
                      outcome == RunOutcome::Win ? "win" : "lose", elapsed);
        lines.push_back(buffer);
    }
}

void InputRecorder::Finish() {
    if (m_finished)
        return;
    // Picks up entries that arrived after the last EndFrame. It must run before m_finished is set,
    // because EndFrame does nothing after that.
    if (!m_frame.empty())
        EndFrame(m_screen);
    m_finished = true;
    Detach();
    char buffer[96];
    // The frame count and digest are those of this moment, so the world must still exist here.
    std::snprintf(buffer, sizeof buffer, "%s frames=%llu hash=%s", kRecordingEndTag,
                  static_cast<unsigned long long>(m_world.time().frameCount), WorldHash(m_world).c_str());
    Emit(buffer);
    if (m_out)
        m_out->flush();
}

} // namespace hh
