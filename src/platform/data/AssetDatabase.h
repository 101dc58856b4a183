#pragma once

#include "platform/core/ProjectSettings.h"
#include "platform/core/Result.h"
#include "platform/data/Asset.h"
#include "platform/data/Json.h"
#include "platform/data/LoadErrors.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hh {

class Template;

// Bounds on what data may ask for; far beyond the shipped data, well short of exhausting memory.
constexpr int kMaxJsonDepth = 128;           // nesting of arrays and objects in one file
constexpr size_t kMaxTemplateNesting = 32;   // a template instancing a template instancing ...
constexpr size_t kMaxFolderEntries = 100000; // files and folders under the asset root
constexpr int kMaxFolderDepth = 32;          // folders inside folders under the asset root

// Loads and caches everything under assets/. Asset kinds other than templates are added by
// the engine modules (sprites, clips, controllers, ...). Loading never throws: problems are
// collected as LoadErrors naming file and JSON pointer.
class AssetDatabase {
public:
    // Turns one file into an asset; reports problems into `errors` and returns null on failure.
    using Loader = std::function<std::unique_ptr<Asset>(
        const std::string& fullPath, const std::string& assetPath, AssetDatabase& db, LoadErrors& errors)>;
    // Registers a kind of asset: {"sprite": "icons/bed"} reads <root>/<folder>/icons/bed<extension>.
    // Several extensions may be given as ".wav|.json": the first file that exists is loaded.
    static void RegisterKind(const std::string& kind, const std::string& folder, const std::string& extension,
                             Loader loader);

    // A rule the game's first scene must keep beyond its fields' own checks (its levels must be
    // playable, say); run by LoadEverything(startScene) and reported like any other problem.
    using SceneCheck = std::function<void(const Template& scene, AssetDatabase& db, LoadErrors& errors)>;
    static void RegisterStartSceneCheck(const std::string& name, SceneCheck check);

    explicit AssetDatabase(std::string root);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    const std::string& root() const { return m_root; }

    // Cached load; on failure returns null and sets `problem` (the file's own errors go to errors()).
    const Asset* Load(const std::string& kind, const std::string& path, std::string* problem);
    const Template* LoadTemplate(const std::string& path, std::string* problem);
    const Template* LoadScene(const std::string& name, std::string* problem);
    // Project settings from project.json (defaults when the file is missing).
    Result<ProjectSettings> LoadProject();

    // Loads every scene, template and asset file found under the root (check-assets).
    void LoadEverything();
    // The same for the game's own data: a folder without `startScene` is refused before the walk.
    void LoadEverything(const std::string& startScene);
    const LoadErrors& errors() const { return m_errors; }
    LoadErrors& errors() { return m_errors; }

    // Reads and parses a JSON file, reporting a parse error with its line and column.
    static std::optional<Json> ReadJson(const std::string& fullPath, const std::string& displayName,
                                        LoadErrors& errors);
    // The path shown in messages: relative to the root.
    std::string DisplayName(const std::string& fullPath) const;

    // The process-wide database the game's Instantiate and asset lookups use.
    static AssetDatabase* Current();
    static void SetCurrent(AssetDatabase* db);

private:
    struct Kind {
        std::string folder;
        std::vector<std::string> extensions;
        Loader loader;
    };
    static std::map<std::string, Kind>& Kinds();
    static std::map<std::string, SceneCheck>& SceneChecks();
    // Regular files under the root, sorted; unreadable folders and odd entries are reported.
    std::vector<std::string> ListFiles();
    bool LooksLikeAsset(const std::string& rel) const;
    // The first existing file for `path`, or the path with the first extension when none exists.
    std::string FullPath(const Kind& k, const std::string& path) const;

    std::string m_root;
    std::map<std::string, std::unique_ptr<Asset>> m_cache; // "kind:path"
    std::map<std::string, std::string> m_failed;           // "kind:path" -> problem
    std::vector<std::string> m_loading;                    // for cycle detection
    LoadErrors m_errors;
    friend class TemplateLoader;
};

} // namespace hh
