/*
 * Ties a recording to the run that made it, and a replay to its recording. When recording starts,
 * a header is filled from the options, the profile and the assets. Before a replay, that header is
 * checked against the options and the assets at hand, and its level and seed are then written into
 * the options, so this has to happen before a session is started from them. The scratch folder
 * stands apart from both: it exists as long as its object does.
 */
#include "app/Recording.h"

#include "app/Version.h"
#include "platform/data/DataDigest.h"
#include "platform/input/TouchScript.h"
#include "profile/LevelOverride.h"
#include "profile/UserDataManager.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace app {

hh::RecordingHeader RecordingHeaderFor(const Options& options, const std::string& assetsDir,
                                       hh::Vector2 screen) {
    hh::RecordingHeader h;
    // The level this run plays: the one asked for (--level), else the profile's.
    h.level = LevelOverride().value_or(
        UserDataManager::ReadStored().value_or(UserDataManager::FreshProfile()).m_levelGame);
    // A level of 0 or below, from either source, is recorded as 1.
    if (h.level < 1)
        h.level = 1;
    h.seed = options.seed;
    h.screen = screen;
    h.version = kVersion;
    h.assets = hh::DataDigest(assetsDir);
    return h;
}

hh::Status PrepareReplay(const hh::TouchScript& script, const std::string& assetsDir, Options& options) {
    // Precondition: the script carries a recording header, as it is dereferenced here
    // unconditionally.
    const hh::RecordingHeader& h = *script.recording();
    if (options.level && *options.level != h.level)
        return hh::Error{"the recording is of level " + std::to_string(h.level) + ", not level " +
                         std::to_string(*options.level) + "; it cannot be replayed on another level"};
    if (options.seedGiven && options.seed != h.seed)
        return hh::Error{"the recording was made with seed " + std::to_string(h.seed) + ", not " +
                         std::to_string(options.seed) + "; it cannot be replayed with another seed"};
    const std::string digest = hh::DataDigest(assetsDir);
    if (digest != h.assets) {
        std::string why = "the recording was made on other data (assets " + h.assets + ", " + assetsDir +
                          " has " + (digest.empty() ? std::string("none") : digest) + ")";
        if (!options.anyData)
            return hh::Error{why + "; --any-data replays it anyway"};
        std::fprintf(stderr, "heisthold: %s; replaying anyway, the result may differ\n", why.c_str());
    }
    // Another version only warns; unlike other data, it needs no option to go on.
    if (h.version != kVersion)
        std::fprintf(stderr, "heisthold: the recording was made by version %s, this is %s\n",
                     h.version.c_str(), kVersion);
    // Written only once the checks have passed, so a refused replay leaves the options as they
    // were.
    options.level = h.level;
    options.seed = h.seed;
    return {};
}

ScratchDataDir::ScratchDataDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    std::random_device rd;
    // create_directory returns false for a name that already exists, so a collision just draws
    // another name. After 100 failures the path stays empty.
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
        char name[64];
        std::snprintf(name, sizeof name, "heisthold-replay-%08x", static_cast<unsigned>(rd()));
        fs::path candidate = base / name;
        if (fs::create_directory(candidate, ec) && !ec)
            m_path = candidate.string();
    }
}

ScratchDataDir::~ScratchDataDir() {
    if (m_path.empty())
        return;
    // With an error code, a folder that cannot be removed does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

} // namespace app
