#pragma once

#include "platform/core/Result.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace hh {

// JSON text of plain records, one member per field in declaration order, the form the game's
// profile is stored in. A record opts in by listing its fields:
//
//     template <class V> void Visit(V& v) { v("m_levelGame", m_levelGame); v("m_sound", m_sound); }
//
// Field types: bool, integers, float, double, std::string, enums (written as their number),
// std::vector of any of these, and nested records with their own Visit.
class JsonRecord {
public:
    using Json = nlohmann::ordered_json;

    // Compact text ("{"a":1,"b":true}"), members in Visit order. Floats are written with the
    // fewest digits that read back as the same value; NaN and infinities become null.
    template <class R> static std::string ToJson(const R& record);
    // Reads `text` into `out`. Members missing from the text keep their values in `out`; unknown
    // members are ignored. On invalid JSON or a member of the wrong type or range the error names
    // the member (e.g. "m_listItemData[2].m_isUnlock") and `out` is left exactly as it was.
    template <class R> static Status FromJson(std::string_view text, R& out);

    template <class R> static Json ToValue(const R& record);
    template <class R> static Status FromValue(const Json& value, R& out);

    // Parses one JSON value; the error gives the position in the text.
    static Result<Json> Parse(std::string_view text);
    static std::string Dump(const Json& value);

private:
    struct Probe {
        template <class T> void operator()(const char*, T&) {}
    };
    template <class T> static constexpr bool kIsRecord = requires(T& r, Probe& p) { r.Visit(p); };
    template <class T> struct IsVector : std::false_type {};
    template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

    template <class T> static Json Write(const T& value);
    template <class T> static Status Read(const Json& json, T& out, const std::string& where);
    static Error TypeError(const std::string& where, const char* expected, const Json& found);
    static double FloatForJson(float value);
};

template <class T> JsonRecord::Json JsonRecord::Write(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return std::isfinite(value) ? Json(FloatForJson(value)) : Json(nullptr);
    } else if constexpr (std::is_same_v<T, double>) {
        return std::isfinite(value) ? Json(value) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value)
            array.push_back(Write<typename T::value_type>(element));
        return array;
    } else if constexpr (kIsRecord<T>) {
        Json object = Json::object();
        // Visit is declared non-const so that one list of fields serves reading and writing; the
        // writer only reads through the references it is given.
        auto writer = [&object](const char* name, const auto& member) {
            object[name] = Write<std::decay_t<decltype(member)>>(member);
        };
        const_cast<T&>(value).Visit(writer);
        return object;
    } else {
        static_assert(sizeof(T) == 0, "JsonRecord: unsupported field type");
    }
}

template <class T> Status JsonRecord::Read(const Json& json, T& out, const std::string& where) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean())
            return TypeError(where, "a boolean", json);
        out = json.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string())
            return TypeError(where, "a string", json);
        out = json.get<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        Status status = Read(json, number, where);
        if (!status)
            return status;
        out = static_cast<T>(number);
    } else if constexpr (std::is_integral_v<T>) {
        if (!json.is_number_integer())
            return TypeError(where, "a whole number", json);
        bool fits = false;
        if (json.is_number_unsigned())
            fits = json.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
        else if constexpr (std::is_signed_v<T>)
            fits = json.get<int64_t>() >= std::numeric_limits<T>::min() &&
                   json.get<int64_t>() <= std::numeric_limits<T>::max();
        if (!fits)
            return Error{where + ": " + json.dump() + " is out of range"};
        out = json.is_number_unsigned() ? static_cast<T>(json.get<uint64_t>())
                                        : static_cast<T>(json.get<int64_t>());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number())
            return TypeError(where, "a number", json);
        const double number = json.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            // Anything from half an ulp above FLT_MAX on would round to infinity; just below it
            // still reads as FLT_MAX (its shortest text, 3.4028235e+38, is above FLT_MAX).
            const double overflow =
                static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
            if (std::isfinite(number) && std::fabs(number) >= overflow)
                return Error{where + ": " + json.dump() + " is out of range"};
        }
        out = static_cast<T>(number);
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array())
            return TypeError(where, "an array", json);
        T elements;
        elements.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            Status status = Read(json[i], element, where + "[" + std::to_string(i) + "]");
            if (!status)
                return status;
            elements.push_back(std::move(element));
        }
        out = std::move(elements);
    } else if constexpr (kIsRecord<T>) {
        if (!json.is_object())
            return TypeError(where.empty() ? "the record" : where, "an object", json);
        Status result;
        auto reader = [&](const char* name, auto& member) {
            if (!result)
                return;
            const auto found = json.find(name);
            if (found == json.end())
                return;
            result = Read(*found, member, where.empty() ? std::string(name) : where + "." + name);
        };
        out.Visit(reader);
        return result;
    } else {
        static_assert(sizeof(T) == 0, "JsonRecord: unsupported field type");
    }
    return Status::Ok();
}

template <class R> JsonRecord::Json JsonRecord::ToValue(const R& record) {
    static_assert(kIsRecord<R>, "JsonRecord: the record needs a Visit member template");
    return Write(record);
}

template <class R> std::string JsonRecord::ToJson(const R& record) {
    return Dump(ToValue(record));
}

template <class R> Status JsonRecord::FromValue(const Json& value, R& out) {
    static_assert(kIsRecord<R>, "JsonRecord: the record needs a Visit member template");
    // Read into a copy so that a failure halfway leaves the caller's record whole.
    R copy = out;
    Status status = Read(value, copy, "");
    if (status)
        out = std::move(copy);
    return status;
}

template <class R> Status JsonRecord::FromJson(std::string_view text, R& out) {
    Result<Json> parsed = Parse(text);
    if (!parsed)
        return Error{parsed.error()};
    return FromValue(*parsed, out);
}

} // namespace hh
