/*
 * Loads a PNG as a texture asset: the file's bytes go through the sprite's PNG checks, and only
 * the size and the paths are kept. A failed read or check gives null.
 */
#include "platform/render/Texture.h"

#include "platform/data/AssetFile.h"
#include "platform/ui/SpriteLoader.h"

namespace hh {

std::unique_ptr<Asset> Texture::Load(const std::string& fullPath, const std::string& assetPath,
                                     AssetDatabase& db, LoadErrors& errors) {
    std::string display = db.DisplayName(fullPath);
    Result<std::string> bytes = ReadAssetFile(fullPath);
    if (!bytes) {
        errors.Add(display, "", bytes.error());
        return nullptr;
    }
    // Sprites and textures share the PNG checks.
    std::unique_ptr<Sprite> header = SpriteFromPngBytes(*bytes, display, errors);
    // The check was handed `errors` itself, so nothing is added here.
    if (!header)
        return nullptr;
    auto t = std::make_unique<Texture>();
    t->kind = "texture";
    t->path = assetPath;
    t->width = header->width;
    t->height = header->height;
    t->fullPath = fullPath;
    return t;
}

} // namespace hh
