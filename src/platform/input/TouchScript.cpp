/*
 * Turns a plain-text script into a time-ordered list of input events and feeds them to the game as
 * its clock advances. Load reads the file and hands the text to Parse, which stops at the first
 * bad line and quotes it with its number, so a caller gets a complete script or an error. A
 * recording's header, result and end lines are picked out before '#' comments are cut off. Poll
 * then walks the list once, applying screen changes in sequence with the events, so each touch is
 * scaled to the screen size in force at that point.
 */
#include "platform/input/TouchScript.h"

#include "platform/data/AssetFile.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace hh {
namespace {
// Far beyond any screen, yet small enough that scaled positions stay ordinary floats.
constexpr double kMaxCoordinate = 100000;

// Takes one whole word as a number: "12px" fails because parsing must stop at the word's end, and
// "inf", "nan" or an overflow such as 1e999 fails the finite test. `out` may have been written
// even when this returns false.
bool ReadNumber(std::istringstream& in, double& out) {
    std::string word;
    if (!(in >> word))
        return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

bool ReadCoordinate(std::istringstream& in, double& out) {
    return ReadNumber(in, out) && std::fabs(out) <= kMaxCoordinate;
}

// Seconds as a person writes them ("4", "4.05"): no sign, exponent or hexadecimal.
bool ReadTime(const std::string& word, double& out) {
    const size_t dot = word.find('.');
    const std::string whole = word.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : word.substr(dot + 1);
    const auto digits = [](const std::string& s) {
        return s.find_first_not_of("0123456789") == std::string::npos;
    };
    // At most nine digits may stand before the point. "4." and ".5" are refused too: the digits
    // test passes an empty string, so both sides need their own check for emptiness.
    if (whole.empty() || whole.size() > 9 || !digits(whole) || !digits(fraction) ||
        (dot != std::string::npos && fraction.empty()))
        return false;
    out = std::strtod(word.c_str(), nullptr);
    return true;
}

// A bad line as an error shows it: printable, and short even when the line is megabytes long.
std::string Shown(const std::string& line) {
    constexpr size_t kShown = 80;
    std::string shown;
    for (size_t i = 0; i < line.size() && shown.size() < kShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        // Control bytes, tabs and each byte of a non-ASCII character become '?', one shown
        // character per input byte.
        shown += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    if (line.size() > kShown)
        shown += "...";
    return shown;
}

// A backward search from position 0 can match only at the start, so the rest of a long line is not
// scanned.
bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// "frames=1874 hash=0123..." of a recording's end line.
bool ParseEnd(const std::string& fields, RecordingEnd& end) {
    std::istringstream in(fields);
    std::string word;
    bool hasFrames = false;
    // The hash is optional and unknown words are skipped; the frame count alone decides whether
    // the line is accepted.
    while (in >> word) {
        if (StartsWith(word, "frames=")) {
            char* stop = nullptr;
            // A count too large for a long saturates at the largest long, which the limit of 24 *
            // 3600 * 60 = 5184000 then refuses.
            end.frames = std::strtol(word.c_str() + 7, &stop, 10);
            // A day of frames at most: a recording claiming more is not one a replay should run.
            hasFrames = stop && *stop == '\0' && end.frames >= 0 && end.frames <= 24L * 3600 * 60;
        } else if (StartsWith(word, "hash=")) {
            end.hash = word.substr(5);
        }
    }
    return hasFrames;
}
} // namespace

Result<TouchScript> TouchScript::Parse(const std::string& text) {
    TouchScript script;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    double lastTime = 0;
    std::string lastTimeText;
    while (std::getline(lines, raw)) {
        ++number;
        // In a file with CRLF endings the '\r' would otherwise stay at the end of the stored
        // result and show as '?' in quoted lines.
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        auto fail = [&](const std::string& why) {
            return Error{"line " + std::to_string(number) + ": " + why + ": \"" + Shown(raw) + "\""};
        };
        // The three recording tags begin with '#', so they have to be tested before the comment is
        // cut off below, or they would vanish with it.
        if (StartsWith(raw, kRecordingTag)) {
            if (number != 1)
                return fail("a recording's header belongs on the first line");
            Result<RecordingHeader> h = RecordingHeader::Parse(raw.substr(std::strlen(kRecordingTag)));
            if (!h)
                return fail(h.error());
            script.m_header = *h;
            // Touches start out scaled to the recorded screen; SetReferenceScreen leaves this
            // value alone once there is a header.
            script.m_screen = h->screen;
            continue;
        }
        // The first result line is kept; a later one fails the emptiness test and is treated as an
        // ordinary comment.
        if (StartsWith(raw, kRecordingResultTag) && script.m_result.empty()) {
            script.m_result = raw.substr(2);
            continue;
        }
        if (StartsWith(raw, kRecordingEndTag)) {
            RecordingEnd end;
            if (!ParseEnd(raw.substr(std::strlen(kRecordingEndTag)), end))
                return fail("expected frames=N (up to a day of frames)");
            script.m_end = end;
            continue;
        }
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream in(line);
        std::string first;
        if (!(in >> first))
            continue;
        double time = 0;
        if (!ReadTime(first, time))
            return fail("expected a time in seconds such as 4.05");
        // Out of order is a mistake in the script, not something to sort out for it.
        if (time < lastTime)
            return fail("the time goes back (the line before is at " + lastTimeText + " s)");
        // Equal times pass the check above, and such events keep their order in the file.
        lastTime = time;
        lastTimeText = first;
        std::string verb;
        if (!(in >> verb))
            return fail("expected an event after the time");
        Line l;
        l.time = time;
        // Touches the line only once the key name is recognised; a missing or unknown name gives
        // false and the caller reports it.
        auto key = [&](InputEvent::Type type) -> bool {
            std::string name;
            if (!(in >> name) || KeyCodeFromName(name) == KeyCode::None)
                return false;
            l.event.type = type;
            l.event.key = KeyCodeFromName(name);
            return true;
        };
        if (verb == "down" || verb == "move") {
            if (!ReadCoordinate(in, l.x) || !ReadCoordinate(in, l.y))
                return fail("expected two pixel coordinates within 100000 of the origin");
            l.event.type = verb == "down" ? InputEvent::Type::TouchDown : InputEvent::Type::TouchMove;
            // Used as it stands when no reference screen is set; otherwise Poll works from the
            // doubles in l.x and l.y.
            l.event.position = {static_cast<float>(l.x), static_cast<float>(l.y)};
        } else if (verb == "up") {
            l.event.type = InputEvent::Type::TouchUp;
        } else if (verb == "cancel") {
            l.event.type = InputEvent::Type::TouchCancel;
        } else if (verb == "key") {
            if (!key(InputEvent::Type::KeyDown))
                return fail("expected a key name such as D");
            // Stores the key-down half of the tap; the push at the end of the loop stores the same
            // line again as the key-up, with the same time and key.
            script.m_lines.push_back(l);
            // A key press is a tap: it goes up again in the same frame.
            l.event.type = InputEvent::Type::KeyUp;
        } else if (verb == "keydown" || verb == "keyup") {
            if (!key(verb == "keydown" ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp))
                return fail("expected a key name such as D");
        } else if (verb == "click") {
            if (!(in >> l.event.path))
                return fail("expected an object path");
            l.event.type = InputEvent::Type::Click;
        } else if (verb == "screen") {
            double w = 0, h = 0;
            if (!ReadNumber(in, w) || !ReadNumber(in, h) || w < 1 || h < 1 || w > 16384 || h > 16384)
                return fail("expected a screen size in pixels");
            l.screen = Vector2{static_cast<float>(w), static_cast<float>(h)};
        } else {
            return fail("unknown event \"" + Shown(verb) +
                        "\" (expected down, move, up, cancel, key, keydown, keyup, click or screen)");
        }
        std::string extra;
        if (in >> extra)
            return fail("unexpected \"" + Shown(extra) + "\"");
        script.m_lines.push_back(l);
    }
    return script;
}

Result<TouchScript> TouchScript::Load(const std::string& path) {
    Result<std::string> text = ReadAssetFile(path);
    if (!text)
        return Error{"touch script " + path + " " + text.error()};
    Result<TouchScript> r = Parse(*text);
    if (!r)
        return Error{path + ": " + r.error()};
    return r;
}

void TouchScript::Poll(double time, InputState& input) {
    // Hands over everything due, so one long frame can deliver several lines. The margin absorbs
    // rounding in the summed frame times: at 4.0499995 s a line for 4.05 already fires.
    while (m_next < m_lines.size() && m_lines[m_next].time <= time + 1e-6) {
        const Line& l = m_lines[m_next++];
        // A screen line is not queued as an event. Touches after it in the list use the new size,
        // even within the same call.
        if (l.screen) {
            m_screen = *l.screen;
            if (m_onScreen)
                m_onScreen(m_screen);
            continue;
        }
        InputEvent e = l.event;
        // With a reference 1080 wide and a screen 540 wide, x = 540 becomes 540 * 540 / 1080 =
        // 270. The test for a positive reference also keeps the division away from zero.
        if (m_reference.x > 0 && m_reference.y > 0 &&
            (e.type == InputEvent::Type::TouchDown || e.type == InputEvent::Type::TouchMove)) {
            // In double, so that a position written from a recorded pixel comes back as that pixel.
            e.position = {static_cast<float>(l.x * m_screen.x / m_reference.x),
                          static_cast<float>(l.y * m_screen.y / m_reference.y)};
        }
        input.Queue(std::move(e));
    }
}

} // namespace hh
