#pragma once

#include "platform/core/Math.h"
#include "platform/core/Result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hh {

// A TrueType font rasterised once into a single-channel atlas (Latin-1 code points), for the
// UI's texts. Metrics are in atlas pixels at bakeHeight(); scale them by fontSize / bakeHeight.
class FontAtlas {
public:
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // atlas coordinates, 0..1, v down
        float xoff = 0, yoff = 0;             // from the pen to the top-left corner, y down
        float width = 0, height = 0;          // pixels
        float advance = 0;                    // pixels
    };

    // The DejaVu Sans file of fonts-dejavu-core, or HH_FONT when set; empty when none is found.
    static std::string FindDefaultFont();
    // Rasterises the file at `pixelHeight`; fails with a readable reason.
    static Result<std::unique_ptr<FontAtlas>> Load(const std::string& path, float pixelHeight = 48.0f);

    // The glyph of a code point, '?' for those outside the atlas.
    const Glyph& glyph(uint32_t codePoint) const;
    float bakeHeight() const { return m_height; }
    float ascent() const { return m_ascent; }   // pixels above the baseline
    float lineGap() const { return m_lineGap; } // baseline to baseline, pixels
    int atlasWidth() const { return m_atlasW; }
    int atlasHeight() const { return m_atlasH; }
    const std::vector<uint8_t>& pixels() const { return m_pixels; }

    // Width in pixels of one line of UTF-8 text.
    float Measure(const std::string& utf8) const;
    // The code points of UTF-8 text; malformed bytes become '?'.
    static std::vector<uint32_t> Decode(const std::string& utf8);

private:
    static constexpr uint32_t kFirst = 32, kCount = 224; // U+0020..U+00FF
    std::vector<Glyph> m_glyphs;
    std::vector<uint8_t> m_pixels;
    int m_atlasW = 1024, m_atlasH = 512;
    float m_height = 48, m_ascent = 0, m_lineGap = 0;
};

} // namespace hh
