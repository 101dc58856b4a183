#include "platform/audio/RegisterAudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Reflect.h"

#include <fstream>
#include <sstream>

namespace hh {

namespace {

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::string BaseName(const std::string& assetPath) {
    size_t slash = assetPath.find_last_of('/');
    return slash == std::string::npos ? assetPath : assetPath.substr(slash + 1);
}

// A sound is a WAV file or a JSON synthesis description; the database hands over whichever exists.
std::unique_ptr<Asset> LoadClip(const std::string& fullPath, const std::string& assetPath, AssetDatabase& db,
                                LoadErrors& errors) {
    std::string bytes;
    Result<std::unique_ptr<AudioClip>> clip = Error{"no file"};
    std::string display;
    bool isWav = fullPath.size() > 4 && fullPath.compare(fullPath.size() - 4, 4, ".wav") == 0;
    if (isWav && ReadFile(fullPath, bytes)) {
        display = db.DisplayName(fullPath);
        clip = AudioClip::FromWav(bytes, BaseName(assetPath));
    } else if (!isWav && ReadFile(fullPath, bytes)) {
        display = db.DisplayName(fullPath);
        Json j = Json::parse(bytes, nullptr, false);
        if (j.is_discarded()) {
            errors.Add(display, "", "not valid JSON");
            return nullptr;
        }
        clip = AudioClip::FromJson(j, BaseName(assetPath));
    } else {
        errors.Add(db.DisplayName(fullPath), "", "no .wav or .json file for this sound");
        return nullptr;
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
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
    AssetDatabase::RegisterKind("clip", "sounds", ".wav|.json", LoadClip);
}

} // namespace hh
