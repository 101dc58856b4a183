#pragma once

#include "platform/data/Asset.h"
#include "platform/data/AssetDatabase.h"

#include <memory>
#include <string>

namespace hh {

// An image from assets/textures/*.png. Headless, only the size is read (from the PNG header);
// the window reads the pixels from `fullPath` when it first draws the texture.
class Texture : public Asset {
public:
    int width = 0;  // pixels
    int height = 0; // pixels
    std::string fullPath;

    static std::unique_ptr<Asset> Load(const std::string& fullPath, const std::string& assetPath,
                                       AssetDatabase& db, LoadErrors& errors);
};

} // namespace hh
