#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hh {

// Number <-> text for stored values, independent of the process locale (a German locale must not
// turn 0.5 into "0,5" in a file another run reads back).
class NumberText {
public:
    // Shortest decimal text that reads back as exactly `value` ("0.1", not "0.100000001").
    static std::string FormatFloat(float value);
    // The double nearest to FormatFloat(value): what a JSON writer should print for a float so
    // that the text stays short and still reads back as the same float.
    static double FloatAsShortDouble(float value);

    // Whole-text parses: no leading or trailing spaces, no trailing characters.
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
};

} // namespace hh
