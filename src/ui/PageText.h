/*
 * Fills the numbered holes of a text by replacing each occurrence with its value.
 */
#pragma once

#include <string>

// Page texts written in data with numbered holes: "Level {0} complete!".
struct PageText {
    static std::string Format(const std::string& pattern, long a, long b = 0) {
        // With b left out, a {1} in the pattern becomes 0.
        return Replace(Replace(pattern, "{0}", std::to_string(a)), "{1}", std::to_string(b));
    }
    static std::string Format(const std::string& pattern, const std::string& a) {
        return Replace(pattern, "{0}", a);
    }

private:
    static std::string Replace(std::string s, const std::string& hole, const std::string& value) {
        // The search resumes after the inserted text, so a value that itself contains the hole
        // cannot loop for ever.
        for (size_t at = s.find(hole); at != std::string::npos; at = s.find(hole, at + value.size()))
            s.replace(at, hole.size(), value);
        return s;
    }
};
