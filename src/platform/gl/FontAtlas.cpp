/*
 * Turns a TrueType file into a one-byte-per-pixel glyph atlas and answers questions about text set
 * in it. Load reads the file, bakes code points 32 to 255 and converts stb's pixel boxes into
 * texture coordinates. After that, Measure runs text through Decode and looks each code point up
 * with glyph.
 */
#include "platform/gl/FontAtlas.h"

#include "platform/gl/StbApi.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace hh {

std::string FontAtlas::FindDefaultFont() {
    // A non-empty HH_FONT is final: if it names no existing file the result is empty, and the
    // system paths are not tried.
    if (const char* env = std::getenv("HH_FONT"); env && *env)
        return std::filesystem::exists(env) ? env : "";
    for (const char* p :
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
          "/usr/share/fonts/dejavu/DejaVuSans.ttf", "/usr/local/share/fonts/DejaVuSans.ttf"})
        if (std::filesystem::exists(p))
            return p;
    return "";
}

Result<std::unique_ptr<FontAtlas>> FontAtlas::Load(const std::string& path, float pixelHeight) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Error{"cannot read the font " + path};
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
        return Error{path + " is not a TrueType font"};

    auto atlas = std::make_unique<FontAtlas>();
    atlas->m_height = pixelHeight;
    atlas->m_pixels.assign(static_cast<size_t>(atlas->m_atlasW * atlas->m_atlasH), 0);
    std::vector<stbtt_bakedchar> baked(kCount);
    int rows = stbtt_BakeFontBitmap(ttf.data(), 0, pixelHeight, atlas->m_pixels.data(), atlas->m_atlasW,
                                    atlas->m_atlasH, static_cast<int>(kFirst), static_cast<int>(kCount),
                                    baked.data());
    if (rows == 0)
        return Error{"the font " + path + " did not fit its atlas"};

    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    atlas->m_ascent = static_cast<float>(ascent) * scale;
    // stb gives descent as a negative number, so subtracting it adds to the height. With ascent
    // 1900, descent -500, gap 100 and scale 0.02 the lines are 50 pixels apart.
    atlas->m_lineGap = static_cast<float>(ascent - descent + gap) * scale;

    float iw = 1.0f / static_cast<float>(atlas->m_atlasW), ih = 1.0f / static_cast<float>(atlas->m_atlasH);
    atlas->m_glyphs.resize(kCount);
    for (uint32_t i = 0; i < kCount; ++i) {
        const stbtt_bakedchar& b = baked[i];
        Glyph& g = atlas->m_glyphs[i];
        g.u0 = b.x0 * iw;
        g.v0 = b.y0 * ih;
        g.u1 = b.x1 * iw;
        g.v1 = b.y1 * ih;
        g.xoff = b.xoff;
        g.yoff = b.yoff;
        g.width = static_cast<float>(b.x1 - b.x0);
        g.height = static_cast<float>(b.y1 - b.y0);
        g.advance = b.xadvance;
    }
    return atlas;
}

const FontAtlas::Glyph& FontAtlas::glyph(uint32_t cp) const {
    // The euro sign, 8364, lies past 255 and becomes '?', 63, which is index 31.
    if (cp < kFirst || cp >= kFirst + kCount)
        cp = '?';
    return m_glyphs[cp - kFirst];
}

float FontAtlas::Measure(const std::string& utf8) const {
    float w = 0;
    for (uint32_t cp : Decode(utf8))
        w += glyph(cp).advance;
    return w;
}

std::vector<uint32_t> FontAtlas::Decode(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the number of continuation bytes; -1 marks a byte that
        // cannot start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back('?');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: for C3 A9 it leaves 3, and (3 << 6) | 0x29 gives
        // U+00E9.
        uint32_t cp = extra == 0 ? c : c & (0x3fu >> extra);
        bool bad = false;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xc0) != 0x80) {
                bad = true;
                break;
            }
            cp = (cp << 6) | (cc & 0x3f);
        }
        if (bad) {
            out.push_back('?');
            // Skips just the lead byte, so the byte that broke the sequence is read afresh: C3 41
            // gives '?' then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

} // namespace hh
