/*
 * Picks the folder for persistent files, creates it and keeps one path for the whole process.
 * Resolve works out a path and makes the folder but stores nothing, while SetCurrent stores its
 * argument as given, neither creating nor checking it. Current returns the stored path and calls
 * Resolve("") first when none has been set. No lock guards the stored path, so set it before other
 * threads read it.
 */
#include "platform/store/DataDirectory.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace hh {
namespace {

std::optional<std::string>& CurrentDir() {
    static std::optional<std::string> dir;
    return dir;
}

std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    // The XDG rules say a relative value is to be ignored; the same holds for HOME here.
    if (!value || value[0] != '/')
        return "";
    return value;
}

std::string WithoutTrailingSlashes(std::string dir) {
    // Stops at one character so that the root "/" survives; "/data//" becomes "/data".
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

} // namespace

std::string DataDirectory::Resolve(const std::string& overrideDir) {
    std::string dir;
    if (!overrideDir.empty()) {
        dir = WithoutTrailingSlashes(overrideDir);
    } else if (const std::string xdg = AbsoluteEnv("XDG_DATA_HOME"); !xdg.empty()) {
        dir = WithoutTrailingSlashes(xdg) + "/heisthold";
    } else if (const std::string home = AbsoluteEnv("HOME"); !home.empty()) {
        dir = WithoutTrailingSlashes(home) + "/.local/share/heisthold";
    } else {
        Log::Write("No data directory: neither XDG_DATA_HOME nor HOME is set; using ./heisthold-data");
        dir = "heisthold-data";
    }
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error)
        Log::Write("Cannot create data directory " + dir + ": " + error.message());
    return dir;
}

void DataDirectory::SetCurrent(std::string dir) {
    CurrentDir() = std::move(dir);
}

// The reference points into the stored value, so a later SetCurrent changes what earlier callers
// see through it.
const std::string& DataDirectory::Current() {
    if (!CurrentDir())
        CurrentDir() = Resolve("");
    return *CurrentDir();
}

} // namespace hh
