#include "platform/render/Texture.h"

#include "platform/ui/SpriteLoader.h"

#include <fstream>
#include <sstream>

namespace hh {

std::unique_ptr<Asset> Texture::Load(const std::string& fullPath, const std::string& assetPath,
                                     AssetDatabase& db, LoadErrors& errors) {
    std::string display = db.DisplayName(fullPath);
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        errors.Add(display, "", "cannot read the file");
        return nullptr;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Sprites and textures share the PNG header reading.
    std::unique_ptr<Sprite> header = SpriteFromPngBytes(bytes.str(), display, errors);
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
