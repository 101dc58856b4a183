/*
 * Turns files under one root folder into cached, read-only assets. Load, LoadTemplate and
 * LoadScene share a pattern: look in m_cache, then in m_failed, then find the file, parse it and
 * store the result under a "kind:name" key. Problems inside a file collect in a local LoadErrors
 * and are then appended to m_errors, while the caller gets null and a short text. A loader
 * receives the database itself, so one asset can load others. LoadEverything sends the files it
 * recognises through the same three methods, so kinds must be registered before it runs.
 */
#include "platform/data/AssetDatabase.h"

#include "platform/data/AssetFile.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace hh {
namespace {
AssetDatabase* g_current = nullptr;

// Runs a loader so that a value of a kind it did not expect (a JSON type error it let through)
// is a reported problem of that file, not an exception out of the load.
template <class F>
auto Guarded(const std::string& display, LoadErrors& errors, F&& load) -> decltype(load()) {
    // A null result from the catch means the same to callers as a loader that gave up. Only
    // exceptions derived from std::exception are turned into an error.
    try {
        return load();
    } catch (const std::exception& e) {
        errors.Add(display, "", std::string("cannot be loaded: ") + e.what());
        return nullptr;
    }
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
} // namespace

std::map<std::string, AssetDatabase::Kind>& AssetDatabase::Kinds() {
    // Built on first use, so kinds can be registered from other files' static initialisers in any
    // order.
    static std::map<std::string, Kind> kinds;
    return kinds;
}

std::map<std::string, AssetDatabase::SceneCheck>& AssetDatabase::SceneChecks() {
    static std::map<std::string, SceneCheck> checks;
    return checks;
}

void AssetDatabase::RegisterStartSceneCheck(const std::string& name, SceneCheck check) {
    SceneChecks()[name] = std::move(check);
}

void AssetDatabase::RegisterKind(const std::string& kind, const std::string& folder,
                                 const std::string& extension, Loader loader) {
    Kind k{folder, {}, std::move(loader)};
    // Splits the extension list at each bar: for ".a|.b" the first pass finds the bar at 2 and
    // stores ".a", the second starts at 3, finds none and stores ".b". Even an empty string stores
    // one entry, so there is always a front element for FullPath to fall back on.
    size_t start = 0;
    while (true) {
        size_t bar = extension.find('|', start);
        k.extensions.push_back(
            extension.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    Kinds()[kind] = std::move(k);
}

AssetDatabase::AssetDatabase(std::string root) : m_root(std::move(root)) {
    while (m_root.size() > 1 && m_root.back() == '/')
        m_root.pop_back();
}

AssetDatabase::~AssetDatabase() {
    if (g_current == this)
        g_current = nullptr;
}

AssetDatabase* AssetDatabase::Current() {
    return g_current;
}
void AssetDatabase::SetCurrent(AssetDatabase* db) {
    g_current = db;
}

std::string AssetDatabase::DisplayName(const std::string& fullPath) const {
    // With root "data", "data/icons/bed.json" becomes "icons/bed.json"; a path outside the root
    // stays whole. LoadEverything matches folders against this short form.
    std::string prefix = m_root + "/";
    if (fullPath.compare(0, prefix.size(), prefix) == 0)
        return fullPath.substr(prefix.size());
    return fullPath;
}

std::optional<Json> AssetDatabase::ReadJson(const std::string& fullPath, const std::string& displayName,
                                            LoadErrors& errors) {
    Result<std::string> bytes = ReadAssetFile(fullPath);
    if (!bytes) {
        errors.Add(displayName, "", bytes.error());
        return std::nullopt;
    }
    // The parser itself does not recurse, but copying and walking a value does: refuse nesting
    // far beyond anything a designer writes before anything else touches it.
    int deepest = 0;
    Json::parser_callback_t measure = [&deepest](int depth, Json::parse_event_t, Json&) {
        deepest = std::max(deepest, depth);
        return true;
    };
    // The last argument turns exceptions off, so a fault gives a discarded value instead of a
    // throw. The callback keeps everything it sees and only records the greatest depth.
    Json j = Json::parse(*bytes, measure, false);
    if (j.is_discarded()) {
        // Parse again with exceptions only to get the position of the fault.
        try {
            Json ignored = Json::parse(*bytes);
            (void)ignored;
        } catch (const Json::exception& e) { // syntax, or a number out of range
            errors.Add(displayName, "", std::string("not valid JSON: ") + e.what());
            return std::nullopt;
        }
        errors.Add(displayName, "", "not valid JSON");
        return std::nullopt;
    }
    if (deepest > kMaxJsonDepth) {
        errors.Add(displayName, "",
                   "values nest " + std::to_string(deepest) + " deep (at most " +
                       std::to_string(kMaxJsonDepth) + ")");
        return std::nullopt;
    }
    return j;
}

std::string AssetDatabase::FullPath(const Kind& k, const std::string& path) const {
    std::string base = m_root + "/" + (k.folder.empty() ? "" : k.folder + "/") + path;
    std::error_code ec;
    // Extensions are tried in registration order, so if two files differ only in extension, the
    // one listed first is loaded.
    for (const std::string& ext : k.extensions)
        if (fs::exists(base + ext, ec))
            return base + ext;
    // With no file found, the first extension gives Load a concrete name for its "missing"
    // message.
    return base + k.extensions.front();
}

// Returns an asset owned by the cache, or null. The text in problem is written only on failure,
// and a failed file is remembered with its message, so asking again costs no second parse and adds
// no second entry to m_errors.
const Asset* AssetDatabase::Load(const std::string& kind, const std::string& path, std::string* problem) {
    if (kind == "prefab")
        return LoadTemplate(path, problem);
    std::string key = kind + ":" + path;
    if (auto it = m_cache.find(key); it != m_cache.end())
        return it->second.get();
    if (auto it = m_failed.find(key); it != m_failed.end()) {
        if (problem)
            *problem = it->second;
        return nullptr;
    }
    auto kit = Kinds().find(kind);
    if (kit == Kinds().end()) {
        std::vector<std::string> names{"prefab"};
        for (auto& [n, k] : Kinds())
            names.push_back(n);
        std::string msg = "unknown asset kind \"" + kind + "\"" + DidYouMean(kind, names);
        if (problem)
            *problem = msg;
        return nullptr;
    }
    std::string full = FullPath(kit->second, path);
    std::error_code ec;
    // A path with two dots in a row counts as missing, even "a..b", whether or not such a file
    // exists.
    if (path.find("..") != std::string::npos || !fs::exists(full, ec)) {
        std::string msg = "missing " + kind + " \"" + path + "\" (no file " + DisplayName(full) + ")";
        m_failed[key] = msg;
        if (problem)
            *problem = msg;
        return nullptr;
    }
    LoadErrors errors;
    std::unique_ptr<Asset> asset =
        Guarded(DisplayName(full), errors, [&] { return kit->second.loader(full, path, *this, errors); });
    // Appended even when an asset came back: only a null result makes the load fail, so an asset
    // can be cached although its file has reported problems.
    m_errors.Append(errors);
    if (!asset) {
        std::string msg = kind + " \"" + path + "\" has errors (see " + DisplayName(full) + ")";
        m_failed[key] = msg;
        if (problem)
            *problem = msg;
        return nullptr;
    }
    asset->kind = kind;
    asset->path = path;
    const Asset* raw = asset.get();
    m_cache[key] = std::move(asset);
    return raw;
}

const Template* AssetDatabase::LoadTemplate(const std::string& path, std::string* problem) {
    std::string key = "prefab:" + path;
    if (auto it = m_cache.find(key); it != m_cache.end())
        return static_cast<const Template*>(it->second.get());
    if (auto it = m_failed.find(key); it != m_failed.end()) {
        if (problem)
            *problem = it->second;
        return nullptr;
    }
    // m_loading holds the chain of templates being parsed right now. If A contains B and B
    // contains A, the chain is A, B when A is asked for again, and the recursion ends here.
    // Nothing goes into m_failed, because the outer call for A has yet to decide its result.
    if (std::find(m_loading.begin(), m_loading.end(), key) != m_loading.end()) {
        if (problem)
            *problem = "template \"" + path + "\" contains itself";
        return nullptr;
    }
    // Bounds the recursion for long chains without a cycle. This is not remembered either, since
    // the same template may load when reached through fewer levels.
    if (m_loading.size() >= kMaxTemplateNesting) {
        if (problem)
            *problem = "templates nest more than " + std::to_string(kMaxTemplateNesting) + " deep at \"" +
                       path + "\"";
        return nullptr;
    }
    std::error_code ec;
    std::string full = m_root + "/prefabs/" + path + ".prefab.json";
    // The prefabs folder wins; a template elsewhere is named by its path from the root, as
    // LoadEverything does for files outside prefabs.
    if (!fs::exists(full, ec))
        full = m_root + "/" + path + ".prefab.json";
    if (path.find("..") != std::string::npos || !fs::exists(full, ec)) {
        std::string msg = "missing template \"" + path + "\" (no file prefabs/" + path + ".prefab.json)";
        m_failed[key] = msg;
        if (problem)
            *problem = msg;
        return nullptr;
    }
    // Pushed before parsing, because Parse gets this database and can come back to LoadTemplate
    // for nested templates. Guarded turns a std::exception from Parse into a null result, so the
    // matching pop below is still reached.
    m_loading.push_back(key);
    LoadErrors errors;
    std::unique_ptr<Template> t;
    if (std::optional<Json> j = ReadJson(full, DisplayName(full), errors))
        t = Guarded(DisplayName(full), errors,
                    [&] { return TemplateLoader::Parse(*j, DisplayName(full), false, this, errors); });
    m_loading.pop_back();
    m_errors.Append(errors);
    if (!t) {
        std::string msg = "template \"" + path + "\" has errors (see " + DisplayName(full) + ")";
        m_failed[key] = msg;
        if (problem)
            *problem = msg;
        return nullptr;
    }
    t->kind = "prefab";
    t->path = path;
    const Template* raw = t.get();
    m_cache[key] = std::move(t);
    return raw;
}

const Template* AssetDatabase::LoadScene(const std::string& name, std::string* problem) {
    std::string key = "scene:" + name;
    if (auto it = m_cache.find(key); it != m_cache.end())
        return static_cast<const Template*>(it->second.get());
    if (auto it = m_failed.find(key); it != m_failed.end()) {
        if (problem)
            *problem = it->second;
        return nullptr;
    }
    std::string full = m_root + "/scenes/" + name + ".scene.json";
    std::error_code ec;
    // Scene names are plain file names: a "/" is refused, so only files directly in scenes can be
    // loaded. A missing scene is not put into m_failed, so the next request looks at the disk
    // again.
    if (name.find("..") != std::string::npos || name.find('/') != std::string::npos ||
        !fs::exists(full, ec)) {
        if (problem)
            *problem = "missing scene \"" + name + "\" (no file scenes/" + name + ".scene.json)";
        return nullptr;
    }
    LoadErrors errors;
    std::unique_ptr<Template> t;
    if (std::optional<Json> j = ReadJson(full, DisplayName(full), errors))
        t = Guarded(DisplayName(full), errors,
                    [&] { return TemplateLoader::Parse(*j, DisplayName(full), true, this, errors); });
    m_errors.Append(errors);
    if (!t) {
        m_failed[key] = "scene \"" + name + "\" has errors";
        if (problem)
            *problem = m_failed[key];
        return nullptr;
    }
    t->kind = "scene";
    t->path = name;
    const Template* raw = t.get();
    m_cache[key] = std::move(t);
    return raw;
}

Result<ProjectSettings> AssetDatabase::LoadProject() {
    ProjectSettings s;
    std::string full = m_root + "/project.json";
    std::error_code ec;
    // No project file means the default settings. If the lookup itself fails, ec is set and the
    // code goes on to ReadJson, so the failure is not mistaken for a missing file.
    if (!fs::exists(full, ec) && !ec)
        return s;
    LoadErrors errors;
    std::optional<Json> j = ReadJson(full, "project.json", errors);
    auto fail = [&](const std::string& pointer, const std::string& msg) {
        errors.Add("project.json", pointer, msg);
    };
    if (j && !j->is_object())
        fail("", "expected an object");
    if (j && j->is_object()) {
        DecodeContext ctx{&errors, "project.json", this, nullptr, 0};
        for (auto it = j->begin(); it != j->end(); ++it) {
            const std::string& k = it.key();
            const Json& v = it.value();
            std::string p = "/" + k;
            if (k == "layers") {
                if (!v.is_object()) {
                    fail(p, "expected an object of layer numbers to names");
                    continue;
                }
                for (auto l = v.begin(); l != v.end(); ++l) {
                    char* end = nullptr;
                    // strtol stops at the first character it cannot use, so "12x" leaves end at
                    // the x and is refused. An empty key needs its own test: end would point at
                    // the terminator and n would be 0, a valid layer.
                    long n = std::strtol(l.key().c_str(), &end, 10);
                    if (l.key().empty() || *end != '\0' || n < 0 || n > 31 || !l.value().is_string())
                        fail(p + "/" + l.key(), "expected a layer number 0-31 mapped to a name");
                    else
                        s.layers[static_cast<size_t>(n)] = l.value().get<std::string>();
                }
            } else if (k == "tags") {
                std::vector<std::string> tags;
                // Adds to the tags the settings already hold; HasTag drops duplicates, both of
                // those and within this list.
                if (Codec<std::vector<std::string>>::Decode(v, tags, ctx, p))
                    for (auto& t : tags)
                        if (!s.HasTag(t))
                            s.tags.push_back(t);
            } else if (k == "fixedDeltaTime") {
                // Below a millisecond a frame would run thousands of physics steps.
                if (Codec<float>::Decode(v, s.fixedDeltaTime, ctx, p) &&
                    !(s.fixedDeltaTime >= 0.001f && s.fixedDeltaTime <= 0.1f))
                    fail(p, "must be from 0.001 to 0.1 seconds");
            } else if (k == "queriesHitTriggers") {
                Codec<bool>::Decode(v, s.queriesHitTriggers, ctx, p);
            } else if (k == "referenceResolution") {
                Codec<Vector2>::Decode(v, s.referenceResolution, ctx, p);
            } else if (k == "startScene") {
                Codec<std::string>::Decode(v, s.startScene, ctx, p);
            } else if (k == "navAgentRadius") {
                // The range is tested by negation so that a NaN, for which both comparisons are
                // false, is refused as well.
                if (Codec<float>::Decode(v, s.navAgentRadius, ctx, p) &&
                    !(s.navAgentRadius >= 0.05f && s.navAgentRadius <= 5.0f))
                    fail(p, "must be from 0.05 to 5 metres");
            } else if (k == "navAgentHeight") {
                if (Codec<float>::Decode(v, s.navAgentHeight, ctx, p) &&
                    !(s.navAgentHeight >= 0.1f && s.navAgentHeight <= 10.0f))
                    fail(p, "must be from 0.1 to 10 metres");
            } else if (k == "navAgentMaxClimb") {
                if (Codec<float>::Decode(v, s.navAgentMaxClimb, ctx, p) &&
                    !(s.navAgentMaxClimb >= 0.0f && s.navAgentMaxClimb <= 5.0f))
                    fail(p, "must be from 0 to 5 metres");
            } else if (k == "touchSlop") {
                if (Codec<float>::Decode(v, s.touchSlop, ctx, p) && s.touchSlop < 0.0f)
                    fail(p, "must be 0 or more");
            } else {
                fail(p, "unknown setting \"" + k + "\"" +
                            DidYouMean(k, {"layers", "tags", "fixedDeltaTime", "queriesHitTriggers",
                                           "referenceResolution", "startScene", "navAgentRadius",
                                           "navAgentHeight", "navAgentMaxClimb", "touchSlop"}));
            }
        }
    }
    m_errors.Append(errors);
    // One error is enough to withhold the settings. Values are decoded into s before their range
    // is checked, so s may hold a refused value here.
    if (!errors.empty()) {
        std::string msg;
        for (auto& e : errors.all())
            msg += (msg.empty() ? "" : "\n") + e.Format();
        return Error{msg};
    }
    return s;
}

void AssetDatabase::LoadEverything(const std::string& startScene) {
    std::error_code ec;
    if (!fs::is_directory(m_root, ec)) {
        m_errors.Add(m_root, "", "is not a folder");
        return;
    }
    // A folder without the game's first scene is not the game's data, however clean its files.
    if (!fs::is_regular_file(m_root + "/scenes/" + startScene + ".scene.json", ec)) {
        m_errors.Add("project.json", "/startScene",
                     "no scene \"" + startScene + "\" in " + m_root + " (no file scenes/" + startScene +
                         ".scene.json)");
        return;
    }
    LoadEverything();
    // The walk has normally tried this scene already, so the answer comes from m_cache or
    // m_failed. The checks run only on a scene that loaded.
    if (const Template* scene = LoadScene(startScene, nullptr))
        for (auto& [name, check] : SceneChecks())
            check(*scene, *this, m_errors);
}

// Tells ListFiles which unreadable or odd entries deserve an error; others are passed over in
// silence. An empty extension is skipped, as it would match every name.
bool AssetDatabase::LooksLikeAsset(const std::string& rel) const {
    if (EndsWith(rel, ".json"))
        return true;
    for (auto& [kind, k] : Kinds())
        for (const std::string& ext : k.extensions)
            if (!ext.empty() && EndsWith(rel, ext))
                return true;
    return false;
}

std::vector<std::string> AssetDatabase::ListFiles() {
    // Walked with an explicit stack and error codes: an unreadable folder or a link loop is a
    // problem to report, not an exception; links to folders are not followed.
    std::vector<std::string> files;
    std::vector<std::pair<fs::path, int>> folders{{fs::path(m_root), 0}};
    size_t seen = 0;
    while (!folders.empty()) {
        auto [folder, depth] = folders.back();
        folders.pop_back();
        std::error_code ec;
        fs::directory_iterator it(folder, ec);
        if (ec) {
            m_errors.Add(DisplayName(folder.string()), "", "folder cannot be read (" + ec.message() + ")");
            continue;
        }
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            if (ec)
                break;
            if (++seen > kMaxFolderEntries) {
                m_errors.Add(m_root, "", "holds more than " + std::to_string(kMaxFolderEntries) + " entries");
                return files;
            }
            std::string full = it->path().string();
            std::string rel = DisplayName(full);
            std::error_code sec;
            // symlink_status looks at the entry itself, so a link to a folder is not a directory
            // here. The status call below follows the link and finds a directory, which matches
            // none of its branches, so the link is skipped without an error.
            fs::file_status own = it->symlink_status(sec);
            if (!sec && fs::is_directory(own)) {
                if (depth + 1 > kMaxFolderDepth)
                    m_errors.Add(rel, "", "folders nest too deep");
                else
                    folders.push_back({it->path(), depth + 1});
                continue;
            }
            fs::file_status target = it->status(sec);
            if (!sec && fs::is_regular_file(target))
                files.push_back(full);
            else if (sec && LooksLikeAsset(rel))
                m_errors.Add(rel, "", "cannot be read (" + sec.message() + ")");
            else if (!sec && !fs::is_directory(target) && LooksLikeAsset(rel))
                m_errors.Add(rel, "", "is not a regular file");
        }
        // When increment fails it also sets the iterator to the end, so the loop just stops; ec
        // tells that apart from a folder read to its end.
        if (ec)
            m_errors.Add(DisplayName(folder.string()), "", "folder cannot be read (" + ec.message() + ")");
    }
    // Directory order is unspecified; sorting makes the load order, and so the order of errors,
    // repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

void AssetDatabase::LoadEverything() {
    std::error_code ec;
    if (!fs::is_directory(m_root, ec)) {
        m_errors.Add(m_root, "", "is not a folder");
        return;
    }
    for (const std::string& f : ListFiles()) {
        std::string rel = DisplayName(f);
        if (rel == "project.json")
            continue; // loaded first by the caller
        if (EndsWith(rel, ".scene.json") && rel.rfind("scenes/", 0) == 0) {
            // Cuts off "scenes/" (7) and ".scene.json" (11): "scenes/Main.scene.json" has 22
            // characters, which leaves 4, "Main".
            LoadScene(rel.substr(7, rel.size() - 7 - 11), nullptr);
            continue;
        }
        if (EndsWith(rel, ".prefab.json")) {
            // The suffix has 12 characters: "prefabs/ui/Button.prefab.json" becomes
            // "prefabs/ui/Button" and then "ui/Button". LoadTemplate puts the folder and suffix
            // back.
            std::string path = rel.substr(0, rel.size() - 12);
            if (path.rfind("prefabs/", 0) == 0)
                path = path.substr(8);
            LoadTemplate(path, nullptr);
            continue;
        }
        // Only the first match loads the file, by kind name and then by extension order, so a file
        // that fits two kinds is loaded as one. FullPath builds on the stripped path again.
        bool matched = false;
        for (auto& [kind, k] : Kinds()) {
            std::string prefix = k.folder.empty() ? "" : k.folder + "/";
            for (const std::string& ext : k.extensions)
                if (!matched && !ext.empty() && rel.rfind(prefix, 0) == 0 && EndsWith(rel, ext)) {
                    Load(kind, rel.substr(prefix.size(), rel.size() - prefix.size() - ext.size()), nullptr);
                    matched = true;
                }
        }
    }
}

} // namespace hh
