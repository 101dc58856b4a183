#pragma once

#include "platform/data/Json.h"
#include "platform/data/LoadErrors.h"

#include <string>
#include <vector>

namespace hh {

// Reads the fields of a sound description and reports each bad one as `file: pointer: message`.
class SynthReader {
public:
    SynthReader(LoadErrors& errors, std::string file) : m_errors(errors), m_file(std::move(file)) {}

    void Fail(const std::string& pointer, const std::string& message) {
        m_errors.Add(m_file, pointer, message);
        ++m_failures;
    }
    int failures() const { return m_failures; }

    // `out` keeps its default when the key is absent; a value outside min..max is refused.
    void Number(const Json& object, const char* key, const std::string& at, float min, float max, float& out);
    // Refuses every key of `object` not in `known`, with a "did you mean".
    void OnlyKeys(const Json& object, const std::string& at, const std::vector<std::string>& known);
    bool IsObject(const Json& value, const std::string& at, const char* what);

private:
    LoadErrors& m_errors;
    std::string m_file;
    int m_failures = 0;
};

} // namespace hh
