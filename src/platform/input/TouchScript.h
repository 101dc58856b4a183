#pragma once

#include "platform/core/Result.h"
#include "platform/input/Input.h"
#include "platform/input/RecordingHeader.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hh {

// Input from a plain-text script, one event a line, times in seconds of game time:
//   0.50 click UIManager/UIStart/ButtonStart
//   1.00 down 540 600
//   1.05 move 640 600
//   4.00 up
//   5.00 key D            (a tap: down, and up again in the same frame)
//   5.50 keydown D        (held until keyup)
//   6.00 keyup D
//   7.00 screen 600 1000  (the game's screen changed size, in pixels)
// '#' starts a comment. Times are plain decimals that never go back; positions are pixels of the reference
// screen (1080x1920), origin bottom-left, within 100000 of it. A recording adds a first line naming the game
// it was made in (RecordingHeader).
class TouchScript : public InputSource {
public:
    struct Line {
        double time = 0;
        InputEvent event;
        double x = 0, y = 0;           // touch position on the reference screen
        std::optional<Vector2> screen; // a screen line instead of an event
    };
    static Result<TouchScript> Parse(const std::string& text);
    static Result<TouchScript> Load(const std::string& path);

    // Touch positions go to the game scaled from `reference` to the screen the game runs on
    // (the recording's, then each screen line's). Without this they pass as written.
    void SetReferenceScreen(Vector2 reference) {
        m_reference = reference;
        if (!m_header)
            m_screen = reference;
    }
    // Called when a screen line comes due, before the events of its frame.
    void OnScreenChange(std::function<void(Vector2)> callback) { m_onScreen = std::move(callback); }
    Vector2 screen() const { return m_screen; }

    void Poll(double time, InputState& input) override;
    const std::vector<Line>& lines() const { return m_lines; }
    bool finished() const { return m_next >= m_lines.size(); }

    const std::optional<RecordingHeader>& recording() const { return m_header; }
    const std::optional<RecordingEnd>& recordingEnd() const { return m_end; }
    // The "# result: ..." line of a recording, without the "# ", or "".
    const std::string& recordedResult() const { return m_result; }

private:
    std::vector<Line> m_lines;
    size_t m_next = 0;
    Vector2 m_reference{0, 0}, m_screen{1080, 1920};
    std::function<void(Vector2)> m_onScreen;
    std::optional<RecordingHeader> m_header;
    std::optional<RecordingEnd> m_end;
    std::string m_result;
};

} // namespace hh
