/*
 * Makes sound assets loadable and AudioSource usable from data. RegisterAudioTypes describes the
 * component's fields and methods to reflection and hands LoadClip to the asset database as the
 * loader for clips. LoadClip reads the file, decodes WAV bytes or renders a JSON description, and
 * reports failures through the caller's error list with a null result. Rendered descriptions are
 * shared by the whole process through a cache behind a mutex.
 */
#include "platform/audio/RegisterAudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/AssetFile.h"
#include "platform/data/Reflect.h"

#include <map>
#include <memory>
#include <mutex>

namespace hh {

namespace {

bool ReadFile(const std::string& path, std::string& out, std::string& problem) {
    Result<std::string> bytes = ReadAssetFile(path);
    if (!bytes) {
        problem = bytes.error();
        return false;
    }
    out = std::move(bytes).value();
    return true;
}

// The part after the last slash: "sounds/pickup" gives "pickup"; a path without a slash comes back
// whole.
std::string BaseName(const std::string& assetPath) {
    size_t slash = assetPath.find_last_of('/');
    return slash == std::string::npos ? assetPath : assetPath.substr(slash + 1);
}

// A sound is a WAV file or a JSON synthesis description; the database hands over whichever exists.
std::unique_ptr<Asset> LoadClip(const std::string& fullPath, const std::string& assetPath, AssetDatabase& db,
                                LoadErrors& errors) {
    std::string bytes, problem;
    Result<std::unique_ptr<AudioClip>> clip = Error{"no file"};
    const std::string display = db.DisplayName(fullPath);
    // The length test comes first because size() - 4 is unsigned and would wrap on a shorter path.
    bool isWav = fullPath.size() > 4 && fullPath.compare(fullPath.size() - 4, 4, ".wav") == 0;
    if (!ReadFile(fullPath, bytes, problem)) {
        errors.Add(display, "", problem);
        return nullptr;
    }
    if (isWav) {
        clip = AudioClip::FromWav(bytes, BaseName(assetPath));
    } else {
        std::optional<Json> j = AssetDatabase::ReadJson(fullPath, display, errors);
        if (!j)
            return nullptr;
        // The same description renders the same samples: a process renders each one once, however
        // many databases load it (every whole-scene test has its own).
        static std::mutex mutex;
        static std::map<std::string, std::shared_ptr<const AudioClip>> rendered;
        std::lock_guard<std::mutex> lock(mutex);
        // The name is part of the key because it is also passed to FromJson, so equal descriptions
        // under two names are rendered separately.
        std::string key = BaseName(assetPath) + '\n' + bytes;
        if (auto it = rendered.find(key); it != rendered.end()) {
            // Each caller gets its own copy, since kind and path are written to it below and the
            // cached clip must stay unchanged.
            clip = std::make_unique<AudioClip>(*it->second);
        } else {
            // The description's own problems are reported with their pointers.
            clip = AudioClip::FromJson(*j, BaseName(assetPath), &errors, display);
            if (!clip)
                return nullptr;
            rendered[key] = std::make_shared<const AudioClip>(**clip);
        }
    }
    if (!clip) {
        errors.Add(display, "", clip.error());
        return nullptr;
    }
    std::unique_ptr<AudioClip> c = std::move(clip).value();
    c->kind = "clip";
    c->path = assetPath;
    return c;
}

} // namespace

void RegisterAudioTypes() {
    Reflect<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .RangedField("volume", &AudioSource::volume, 0, 1)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
    // LoadClip treats every extension but .wav as JSON, so a new one here needs its own branch
    // there.
    AssetDatabase::RegisterKind("clip", "sounds", ".wav|.json", LoadClip);
}

} // namespace hh
