/*
 * Keeps preferences as text in a map, which Load fills from a JSON file and Save writes back
 * whole. The typed getters and setters convert at the map's edge and never touch the file. Load
 * and Save share m_saveBlocked: Load sets it when whatever occupies the path could be neither used
 * nor moved away, and while it is set Save refuses to write.
 */
#include "platform/store/PreferencesStore.h"

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/NumberText.h"
#include "platform/store/OutputFile.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace hh {
namespace {

// The file's keys and values, or why it is not a JSON object of strings.
Result<std::map<std::string, std::string>> ParsePrefs(const std::string& text) {
    // The last argument turns parse exceptions off; bad text gives a discarded value, tested next.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded())
        return Error{"not valid JSON"};
    if (!json.is_object())
        return Error{std::string("not a JSON object but ") + json.type_name()};
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : json.items()) {
        // One value of another type rejects the whole file: {"a": "1", "b": 2} yields nothing, not
        // even "a".
        if (!value.is_string())
            return Error{"the value of \"" + key + "\" is a " + value.type_name() + ", not a string"};
        values[key] = value.get<std::string>();
    }
    return values;
}

} // namespace

PreferencesStore::PreferencesStore(std::string path) : m_path(std::move(path)) {}

Status PreferencesStore::Load() {
    m_values.clear();
    // Each Load decides afresh whether saving is blocked.
    m_saveBlocked.clear();
    // Loading happens at start-up: a save that died before its rename left its temporary behind.
    if (!m_path.empty())
        AtomicFile::RemoveStaleTemporaries(m_path);
    if (m_path.empty() || !AtomicFile::Exists(m_path))
        return Status::Ok();
    // A folder, FIFO or device in the file's place is not ours to move or replace.
    if (Result<std::string> target = OutputFile::CheckTarget(m_path); !target) {
        m_saveBlocked = "Preferences not saved: " + target.error();
        Log::Write(m_saveBlocked);
        return Error{m_saveBlocked};
    }

    // A read failure and a parse failure both end in `problem` and share the move-aside path
    // below; only a complete parse replaces m_values.
    Result<std::string> text = AtomicFile::Read(m_path);
    std::string problem;
    if (!text) {
        problem = text.error();
    } else {
        Result<std::map<std::string, std::string>> values = ParsePrefs(*text);
        if (values) {
            m_values = std::move(*values);
            return Status::Ok();
        }
        problem = values.error();
    }

    std::string aside;
    const Status moved = AtomicFile::MoveAside(m_path, &aside);
    if (!moved) {
        // The unreadable file is still in place, and a later Save would replace it with the few
        // values set since; the block prevents that.
        m_saveBlocked = "preferences not saved: " + m_path + " could not be read (" + problem +
                        ") nor moved aside (" + moved.error() + ")";
        Log::Write(m_saveBlocked);
        return Error{m_saveBlocked};
    }
    Log::Write("Preferences file " + m_path + " could not be read (" + problem + "); moved it to " + aside +
               " and started with empty preferences");
    // The old file is safe under its new name, so this counts as a normal start with an empty
    // store, and saving stays allowed.
    return Status::Ok();
}

Status PreferencesStore::Save() {
    if (m_path.empty())
        return Status::Ok();
    if (!m_saveBlocked.empty()) {
        // A refused save counts as a failed one too, so failedSaves() also reflects a blocked
        // store.
        ++m_failedSaves;
        Log::Write(m_saveBlocked);
        return Error{m_saveBlocked};
    }
    // Starts as an explicit object so that an empty store is written as {}, which Load accepts; a
    // default json value would be written as null, which ParsePrefs rejects.
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : m_values)
        json[key] = value;
    // Replace invalid UTF-8 rather than throw: values come from game code, not from a parser.
    const std::string text = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    Status written = AtomicFile::Write(m_path, text);
    if (!written) {
        ++m_failedSaves;
        Log::Write("Preferences not saved: " + written.error());
    }
    return written;
}

std::string PreferencesStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto found = m_values.find(key);
    return found == m_values.end() ? defaultValue : found->second;
}

void PreferencesStore::SetString(const std::string& key, std::string value) {
    m_values[key] = std::move(value);
}

int PreferencesStore::GetInt(const std::string& key, int defaultValue) const {
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return defaultValue;
    // The text must be a number as a whole: "12" gives 12, while "12 " or "12abc" gives the
    // default, just as a missing key does.
    return NumberText::ParseInt(found->second).value_or(defaultValue);
}

void PreferencesStore::SetInt(const std::string& key, int value) {
    m_values[key] = std::to_string(value);
}

float PreferencesStore::GetFloat(const std::string& key, float defaultValue) const {
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return defaultValue;
    return NumberText::ParseFloat(found->second).value_or(defaultValue);
}

void PreferencesStore::SetFloat(const std::string& key, float value) {
    // Stored as the shortest text that reads back exactly, so 0.1f is kept as "0.1" and GetFloat
    // returns the same float.
    m_values[key] = NumberText::FormatFloat(value);
}

// Tells only that some text is stored; GetInt may still return its default for such a key.
bool PreferencesStore::HasKey(const std::string& key) const {
    return m_values.count(key) != 0;
}

void PreferencesStore::DeleteKey(const std::string& key) {
    m_values.erase(key);
}

// Empties memory only: the file keeps its old keys until the next Save, and a save block stays in
// force.
void PreferencesStore::DeleteAll() {
    m_values.clear();
}

} // namespace hh
