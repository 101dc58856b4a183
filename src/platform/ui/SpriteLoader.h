#pragma once

#include "platform/data/AssetDatabase.h"
#include "platform/ui/Image.h"

#include <memory>
#include <string>

namespace hh {

// Checks a sprite's PNG whole and keeps its size (pixels stay on disk until something draws them).
// Reports an unreadable or non-PNG file into `errors` and returns null.
std::unique_ptr<Asset> LoadSprite(const std::string& fullPath, const std::string& assetPath,
                                  AssetDatabase& db, LoadErrors& errors);

// The file read and checked as LoadSprite does it, without the asset path: what a texture's
// loader shares with a sprite's.
std::unique_ptr<Sprite> SpriteFromPngFile(const std::string& fullPath, AssetDatabase& db, LoadErrors& errors);

// The same from bytes already read; `display` names the file in messages.
std::unique_ptr<Sprite> SpriteFromPngBytes(const std::string& bytes, const std::string& display,
                                           LoadErrors& errors);

} // namespace hh
