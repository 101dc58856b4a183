// The real asset check and the game over a folder of data files: a copy of the shipped assets,
// with a few fields mutated by each input (numbers pushed to extremes, names and references
// changed, values nested deep, lists grown, entries removed, whole files replaced). Whatever the
// data, the check must report it or the game must run it: never a crash, a hang or a runaway
// allocation. Data that passes the check is played for two seconds by the bot.
#include "bot/Bot.h"
#include "flow/GameSetup.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/store/DataDirectory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <fuzzer/FuzzedDataProvider.h>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Base {
    fs::path dir;
    std::vector<std::string> files;           // relative paths of the data files, sorted
    std::map<std::string, std::string> bytes; // their shipped contents
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

const Base& TheBase() {
    static const Base base = [] {
        Base b;
        b.dir = fs::temp_directory_path() / ("hh-fuzz-assets-" + std::to_string(::getpid()));
        fs::remove_all(b.dir);
        fs::copy(HH_FUZZ_ASSETS, b.dir, fs::copy_options::recursive);
        for (const auto& e : fs::recursive_directory_iterator(b.dir))
            if (e.is_regular_file()) {
                std::string rel = fs::relative(e.path(), b.dir).string();
                b.files.push_back(rel);
                b.bytes[rel] = ReadAll(e.path());
            }
        std::sort(b.files.begin(), b.files.end());
        fs::create_directories(b.dir.string() + "-data");
        GameSetup::RegisterAllTypes();
        return b;
    }();
    return base;
}

// Every value of a document, parents before children, as JSON pointers (walked without recursion).
std::vector<hh::Json::json_pointer> Values(const hh::Json& doc) {
    std::vector<hh::Json::json_pointer> out;
    std::vector<hh::Json::json_pointer> open{hh::Json::json_pointer()};
    while (!open.empty() && out.size() < 20000) {
        hh::Json::json_pointer p = open.back();
        open.pop_back();
        out.push_back(p);
        const hh::Json& v = doc[p];
        if (v.is_object())
            for (auto it = v.begin(); it != v.end(); ++it)
                open.push_back(p / it.key());
        else if (v.is_array())
            for (size_t i = 0; i < v.size(); ++i)
                open.push_back(p / i);
    }
    return out;
}

const double kExtremes[] = {0, -1, 1e-9, 0.5, 65535, 2147483647.0, -2147483648.0, 5e6, 1e7, 1e30, -1e30};
const char* const kNames[] = {
    "",     "..",    "/",      "a/b/c", "UIManager/Nothing", "player", "levels/level01", "loot/home",
    "Play", "Enemy", "Ground", "Image"};

void Mutate(hh::Json& doc, FuzzedDataProvider& in, const std::string& self) {
    std::vector<hh::Json::json_pointer> values = Values(doc);
    if (values.empty())
        return;
    hh::Json::json_pointer at = values[in.ConsumeIntegralInRange<size_t>(0, values.size() - 1)];
    hh::Json& v = doc[at];
    switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0: // a number at an extreme
        v = in.ConsumeBool()
                ? hh::Json(kExtremes[in.ConsumeIntegralInRange<size_t>(0, std::size(kExtremes) - 1)])
                : hh::Json(in.ConsumeIntegral<int32_t>());
        break;
    case 1: // another name or reference
        v = in.ConsumeBool()
                ? std::string(kNames[in.ConsumeIntegralInRange<size_t>(0, std::size(kNames) - 1)])
                : in.ConsumeRandomLengthString(24);
        break;
    case 2: { // nested deep
        int depth = in.ConsumeIntegralInRange(1, 400);
        for (int i = 0; i < depth; ++i)
            v = in.ConsumeBool() ? hh::Json::array({v}) : hh::Json{{"children", hh::Json::array({v})}};
        break;
    }
    case 3:
        v = nullptr;
        break;
    case 4: // removed from its parent
        if (!at.empty()) {
            hh::Json& parent = doc[at.parent_pointer()];
            if (parent.is_object())
                parent.erase(at.back());
            else if (parent.is_array())
                parent.erase(parent.begin() + static_cast<long>(std::stoul(at.back())));
        }
        break;
    case 5: // a list grown with copies of an entry
        if (v.is_array() && !v.empty()) {
            hh::Json entry = v[in.ConsumeIntegralInRange<size_t>(0, v.size() - 1)];
            for (int n = in.ConsumeIntegralInRange(1, 64); n > 0; --n)
                v.push_back(entry);
        }
        break;
    case 6: // a template instance of itself or of another
        v = hh::Json{
            {"prefab",
             in.ConsumeBool()
                 ? self
                 : std::string(kNames[in.ConsumeIntegralInRange<size_t>(0, std::size(kNames) - 1)])}};
        break;
    default: // a new member
        if (v.is_object())
            v[in.ConsumeRandomLengthString(16)] = in.ConsumeIntegral<int32_t>();
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Base& base = TheBase();
    FuzzedDataProvider in(data, size);
    std::vector<std::string> touched;
    for (int edits = in.ConsumeIntegralInRange(1, 3); edits > 0 && in.remaining_bytes() > 0; --edits) {
        const std::string& rel = base.files[in.ConsumeIntegralInRange<size_t>(0, base.files.size() - 1)];
        const fs::path full = base.dir / rel;
        touched.push_back(rel);
        if (in.ConsumeIntegralInRange(0, 15) == 0) { // the whole file replaced by raw bytes
            WriteAll(full, in.ConsumeRandomLengthString(512));
            continue;
        }
        hh::Json doc = hh::Json::parse(ReadAll(full), nullptr, false);
        if (doc.is_discarded())
            continue; // pictures keep their bytes
        std::string self = rel;
        if (self.rfind("prefabs/", 0) == 0)
            self = self.substr(8);
        if (self.size() > 12 && self.compare(self.size() - 12, 12, ".prefab.json") == 0)
            self.resize(self.size() - 12);
        for (int n = in.ConsumeIntegralInRange(1, 4); n > 0; --n)
            Mutate(doc, in, self);
        WriteAll(full, doc.dump(-1, ' ', false, hh::Json::error_handler_t::replace));
    }

    {
        hh::LogCapture quiet; // the game's log lines of one input, dropped with it
        hh::AssetDatabase db(base.dir.string());
        hh::Result<hh::ProjectSettings> project = db.LoadProject();
        hh::ProjectSettings settings = project ? *project : hh::ProjectSettings{};
        auto world = std::make_unique<hh::World>(hh::World::Config{1, &settings});
        hh::AssetDatabase::SetCurrent(&db);
        db.LoadEverything(settings.startScene);
        if (project && db.errors().empty()) {
            hh::DataDirectory::SetCurrent(base.dir.string() + "-data");
            Bot bot;
            world->AddInputSource(&bot);
            GameSetup::AddEngineModules(*world);
            hh::UseSceneFiles(*world, db);
            if (world->LoadSceneNow(settings.startScene))
                for (int frame = 0; frame < 120 && world->outcome() == hh::RunOutcome::None; ++frame)
                    world->Tick(1.0f / 60.0f);
            world.reset();
        }
        world.reset();
        hh::AssetDatabase::SetCurrent(nullptr);
    }

    for (const std::string& rel : touched)
        WriteAll(base.dir / rel, base.bytes.at(rel));
    return 0;
}
