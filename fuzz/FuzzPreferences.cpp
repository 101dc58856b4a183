// Arbitrary bytes as the preferences file at start-up: the store loads or moves the file aside,
// never crashes, and never loses the bytes it could not read.
#include "platform/core/Log.h"
#include "platform/store/PreferencesStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
// Keeps the fuzzer's output quiet: the store reports every moved file.
struct Quiet : hh::LogSink {
    void Write(std::string_view) override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Quiet quiet;
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hh-fuzz-prefs-" + std::to_string(::getpid()));
    hh::Log::SetSink(&quiet);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "prefs.json").string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    hh::PreferencesStore store(path);
    hh::Status loaded = store.Load();
    size_t files = 0;
    uintmax_t kept = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir)) {
        ++files;
        kept += entry.file_size();
    }
    // Either the file was read and stays, or it was moved aside whole: nothing vanishes.
    if (files != 1 || kept != size)
        std::abort();
    if (loaded) {
        store.SetString("probe", "value");
        if (!store.Save() || store.GetString("probe") != "value")
            std::abort();
    }
    return 0;
}
