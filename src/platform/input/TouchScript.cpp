#include "platform/input/TouchScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace hh {
namespace {
bool ReadNumber(std::istringstream& in, double& out) {
    std::string word;
    if (!(in >> word))
        return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}
} // namespace

Result<TouchScript> TouchScript::Parse(const std::string& text) {
    TouchScript script;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream in(line);
        std::string first;
        if (!(in >> first))
            continue;
        auto fail = [&](const std::string& why) {
            return Error{"line " + std::to_string(number) + ": " + why + ": \"" + raw + "\""};
        };
        std::istringstream t(first);
        double time = 0;
        if (!ReadNumber(t, time) || time < 0)
            return fail("expected a time in seconds");
        std::string verb;
        if (!(in >> verb))
            return fail("expected an event after the time");
        Line l{time, {}};
        if (verb == "down" || verb == "move") {
            double x, y;
            if (!ReadNumber(in, x) || !ReadNumber(in, y))
                return fail("expected two pixel coordinates");
            l.event.type = verb == "down" ? InputEvent::Type::TouchDown : InputEvent::Type::TouchMove;
            l.event.position = {static_cast<float>(x), static_cast<float>(y)};
        } else if (verb == "up") {
            l.event.type = InputEvent::Type::TouchUp;
        } else if (verb == "cancel") {
            l.event.type = InputEvent::Type::TouchCancel;
        } else if (verb == "key") {
            std::string name;
            if (!(in >> name) || KeyCodeFromName(name) == KeyCode::None)
                return fail("expected a key name such as D");
            l.event.type = InputEvent::Type::KeyDown;
            l.event.key = KeyCodeFromName(name);
            script.m_lines.push_back(l);
            // A key press is a tap: it goes up again on the following frame.
            l.event.type = InputEvent::Type::KeyUp;
        } else if (verb == "click") {
            if (!(in >> l.event.path))
                return fail("expected an object path");
            l.event.type = InputEvent::Type::Click;
        } else {
            return fail("unknown event \"" + verb + "\" (expected down, move, up, cancel, key or click)");
        }
        std::string extra;
        if (in >> extra)
            return fail("unexpected \"" + extra + "\"");
        script.m_lines.push_back(l);
    }
    std::stable_sort(script.m_lines.begin(), script.m_lines.end(),
                     [](const Line& a, const Line& b) { return a.time < b.time; });
    return script;
}

Result<TouchScript> TouchScript::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        return Error{"cannot read touch script " + path};
    std::stringstream buffer;
    buffer << in.rdbuf();
    Result<TouchScript> r = Parse(buffer.str());
    if (!r)
        return Error{path + ": " + r.error()};
    return r;
}

void TouchScript::Poll(double time, InputState& input) {
    while (m_next < m_lines.size() && m_lines[m_next].time <= time + 1e-6)
        input.Queue(m_lines[m_next++].event);
}

} // namespace hh
