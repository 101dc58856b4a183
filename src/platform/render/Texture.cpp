/*
 * Builds a Texture through the sprite reader: the PNG is read into a temporary Sprite, whose width
 * and height are copied before it is dropped.
 */
#include "platform/render/Texture.h"

#include "platform/ui/SpriteLoader.h"

namespace hh {

std::unique_ptr<Asset> Texture::Load(const std::string& fullPath, const std::string& assetPath,
                                     AssetDatabase& db, LoadErrors& errors) {
    // Sprites and textures share the PNG read and checks.
    std::unique_ptr<Sprite> header = SpriteFromPngFile(fullPath, db, errors);
    // A failed read yields null, never a half-filled Texture.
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
