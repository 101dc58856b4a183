#include "platform/ui/SpriteLoader.h"

#include <fstream>
#include <sstream>

namespace hh {

namespace {
uint32_t BigEndian32(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}
} // namespace

std::unique_ptr<Sprite> SpriteFromPngBytes(const std::string& bytes, const std::string& display,
                                           LoadErrors& errors) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // Signature (8), IHDR length (4), "IHDR" (4), width (4), height (4).
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        errors.Add(display, "", "not a PNG file");
        return nullptr;
    }
    auto s = std::make_unique<Sprite>();
    s->kind = "sprite";
    s->width = static_cast<int>(BigEndian32(bytes, 16));
    s->height = static_cast<int>(BigEndian32(bytes, 20));
    return s;
}

std::unique_ptr<Asset> LoadSprite(const std::string& fullPath, const std::string& assetPath,
                                  AssetDatabase& db, LoadErrors& errors) {
    std::ifstream in(fullPath, std::ios::binary);
    std::string display = db.DisplayName(fullPath);
    if (!in) {
        errors.Add(display, "", "cannot read the file");
        return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    std::unique_ptr<Sprite> s = SpriteFromPngBytes(ss.str(), display, errors);
    if (s)
        s->path = assetPath;
    return s;
}

} // namespace hh
