#include "platform/store/JsonRecord.h"

#include "platform/store/NumberText.h"

namespace hh {

Result<JsonRecord::Json> JsonRecord::Parse(std::string_view text) {
    // Exceptions stay inside this function; the parser's message carries the position.
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& error) {
        // Not only syntax: a number too large for a double is an out_of_range error.
        return Error{std::string("invalid JSON: ") + error.what()};
    }
}

std::string JsonRecord::Dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Error JsonRecord::TypeError(const std::string& where, const char* expected, const Json& found) {
    const std::string kind =
        found.is_number_float() ? "a number with a fraction or exponent" : found.type_name();
    return Error{where + ": expected " + expected + ", found " + kind};
}

double JsonRecord::FloatForJson(float value) {
    return NumberText::FloatAsShortDouble(value);
}

} // namespace hh
