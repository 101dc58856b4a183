/*
 * Converts a recording's header between a struct and one line of key=value words. Format writes
 * the tag and all the fields; Parse takes the text after the tag, checks each value it knows and
 * stops at the first bad one. Level and seed must be present, while the other fields keep their
 * defaults when absent.
 */
#include "platform/input/RecordingHeader.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace hh {

std::string RecordingHeader::Format() const {
    char buffer[256];
    // Parse splits the line at whitespace, so version and assets must not contain any.
    std::snprintf(buffer, sizeof buffer, "%s level=%d seed=%llu screen=%dx%d version=%s assets=%s",
                  kRecordingTag, level, static_cast<unsigned long long>(seed),
                  static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)),
                  version.c_str(), assets.c_str());
    return buffer;
}

Result<RecordingHeader> RecordingHeader::Parse(const std::string& fields) {
    RecordingHeader h;
    bool hasLevel = false, hasSeed = false;
    std::istringstream in(fields);
    std::string word;
    while (in >> word) {
        // The split is at the first '=', so a value may itself contain one.
        size_t eq = word.find('=');
        if (eq == std::string::npos)
            continue;
        std::string key = word.substr(0, eq), value = word.substr(eq + 1);
        char* end = nullptr;
        if (key == "level") {
            long n = std::strtol(value.c_str(), &end, 10);
            // An empty value has to be tested separately, because strtol then stops at the
            // terminator as if all had been read. "3x" fails on the leftover x, and a number too
            // big for long is clamped and fails the range.
            if (value.empty() || *end != '\0' || n < 1 || n > 1000000)
                return Error{"the recording's level \"" + value + "\" is not a level number"};
            h.level = static_cast<int>(n);
            hasLevel = true;
        } else if (key == "seed") {
            unsigned long long n = std::strtoull(value.c_str(), &end, 10);
            // strtoull accepts a minus sign and wraps the number round, so "-1" would otherwise
            // pass as a huge seed.
            if (value.empty() || *end != '\0' || value[0] == '-')
                return Error{"the recording's seed \"" + value + "\" is not a seed"};
            h.seed = n;
            hasSeed = true;
        } else if (key == "screen") {
            int w = 0, hgt = 0;
            char x = 0;
            // "540x960" yields 540, 'x' and 960; "540" yields one item and "540*960" the wrong
            // separator, so both are refused.
            if (std::sscanf(value.c_str(), "%d%c%d", &w, &x, &hgt) != 3 || x != 'x' || w < 1 || hgt < 1 ||
                w > 16384 || hgt > 16384)
                return Error{"the recording's screen \"" + value + "\" is not a size such as 540x960"};
            h.screen = {static_cast<float>(w), static_cast<float>(hgt)};
        } else if (key == "version") {
            h.version = value;
        } else if (key == "assets") {
            h.assets = value;
        }
    }
    // The defaults are not used for these two, since they could quietly replay a different game.
    if (!hasLevel || !hasSeed)
        return Error{"the recording's first line names no level or no seed"};
    return h;
}

} // namespace hh
