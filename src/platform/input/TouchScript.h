#pragma once

#include "platform/core/Result.h"
#include "platform/input/Input.h"

#include <string>
#include <vector>

namespace hh {

// Input from a plain-text script, one event a line, times in seconds of game time:
//   0.50 click UIManager/UIStart/ButtonStart
//   1.00 down 540 600
//   1.05 move 640 600
//   4.00 up
//   5.00 key D
// '#' starts a comment. Positions are screen pixels, origin bottom-left.
class TouchScript : public InputSource {
public:
    struct Line {
        double time;
        InputEvent event;
    };
    static Result<TouchScript> Parse(const std::string& text);
    static Result<TouchScript> Load(const std::string& path);

    void Poll(double time, InputState& input) override;
    const std::vector<Line>& lines() const { return m_lines; }
    bool finished() const { return m_next >= m_lines.size(); }

private:
    std::vector<Line> m_lines;
    size_t m_next = 0;
};

} // namespace hh
