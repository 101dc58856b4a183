/*
 * Converts numbers to and from text through string streams pinned to the classic locale, so the
 * decimal point stays '.' whatever the process uses. FormatFloat finds its precision by reading
 * its own output back with ParseWhole, the parser that ParseInt and ParseFloat also end in. NaN
 * and the infinities travel as fixed words, matched before a stream is involved.
 */
#include "platform/store/NumberText.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace hh {
namespace {

std::string FormatWithPrecision(double value, int precision) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(precision);
    out << value;
    return out.str();
}

template <class T> std::optional<T> ParseWhole(std::string_view text) {
    // Streams skip leading white space and accept a '+'; stored text never has either.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) || text.front() == '+')
        return std::nullopt;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    T value{};
    in >> value;
    // Out-of-range numbers fail here too: "2147483648" is no 32-bit int.
    if (in.fail())
        return std::nullopt;
    // peek() sets eofbit when nothing is left, so "12" passes while "12x" and "12 " are refused.
    in.peek();
    if (!in.eof())
        return std::nullopt;
    return value;
}

} // namespace

std::string NumberText::FormatFloat(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // 9 significant digits always read back exactly; take the first shorter form that does too.
    for (int precision = 1; precision < 9; ++precision) {
        const std::string text = FormatWithPrecision(value, precision);
        const std::optional<float> back = ParseWhole<float>(text);
        if (back && *back == value)
            return text;
    }
    return FormatWithPrecision(value, 9);
}

double NumberText::FloatAsShortDouble(float value) {
    if (!std::isfinite(value))
        return value;
    // Widening 0.1f directly would give 0.10000000149..., so the short text "0.1" is parsed as a
    // double instead.
    std::istringstream in{FormatFloat(value)};
    in.imbue(std::locale::classic());
    double result = 0;
    in >> result;
    return result;
}

std::optional<int> NumberText::ParseInt(std::string_view text) {
    return ParseWhole<int>(text);
}

std::optional<float> NumberText::ParseFloat(std::string_view text) {
    if (text == "NaN")
        return std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity")
        return std::numeric_limits<float>::infinity();
    if (text == "-Infinity")
        return -std::numeric_limits<float>::infinity();
    return ParseWhole<float>(text);
}

} // namespace hh
