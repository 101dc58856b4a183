/*
 * Turns a PNG into a Sprite that holds its size but no pixels. LoadSprite relies on
 * SpriteFromPngFile to read the file, which hands the bytes to SpriteFromPngBytes for checking.
 * The step that finds a failure reports it, and null then travels up.
 */
#include "platform/ui/SpriteLoader.h"

#include "platform/data/AssetFile.h"
#include "platform/data/PngFile.h"

namespace hh {

std::unique_ptr<Sprite> SpriteFromPngBytes(const std::string& bytes, const std::string& display,
                                           LoadErrors& errors) {
    Result<PngSize> png = CheckPng(bytes);
    if (!png) {
        errors.Add(display, "", png.error());
        return nullptr;
    }
    auto s = std::make_unique<Sprite>();
    s->kind = "sprite";
    s->width = png->width;
    s->height = png->height;
    return s;
}

std::unique_ptr<Sprite> SpriteFromPngFile(const std::string& fullPath, AssetDatabase& db,
                                          LoadErrors& errors) {
    std::string display = db.DisplayName(fullPath);
    Result<std::string> bytes = ReadAssetFile(fullPath);
    if (!bytes) {
        errors.Add(display, "", bytes.error());
        return nullptr;
    }
    return SpriteFromPngBytes(*bytes, display, errors);
}

std::unique_ptr<Asset> LoadSprite(const std::string& fullPath, const std::string& assetPath,
                                  AssetDatabase& db, LoadErrors& errors) {
    std::unique_ptr<Sprite> s = SpriteFromPngFile(fullPath, db, errors);
    // No error is added for null, because a step below has already reported it under the display
    // name.
    if (s)
        s->path = assetPath;
    return s;
}

} // namespace hh
