/*
 * Builds the PNG in memory without a compressor: filtered rows are wrapped in a zlib stream of
 * stored blocks, which goes into the IDAT chunk between IHDR and IEND.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace hh::test {

// A whole, valid PNG of one grey colour (8-bit RGBA, pixels in stored deflate blocks), for tests
// that need a picture file on disk.
inline std::string TinyPng(uint32_t w, uint32_t h) {
    auto crc = [](const std::string& b) {
        uint32_t c = 0xffffffffu;
        for (char ch : b) {
            c ^= uint8_t(ch);
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        }
        return c ^ 0xffffffffu;
    };
    auto be32 = [](uint32_t v) {
        return std::string{char(v >> 24), char((v >> 16) & 0xff), char((v >> 8) & 0xff), char(v & 0xff)};
    };
    auto chunk = [&](const std::string& type, const std::string& data) {
        // The length counts the data alone, while the CRC covers the type and the data.
        return be32(uint32_t(data.size())) + type + data + be32(crc(type + data));
    };
    std::string raw;
    for (uint32_t y = 0; y < h; ++y) {
        raw.push_back('\0'); // no filter
        // The alpha byte is 0x80 too, so the grey is half transparent.
        raw.append(size_t(w) * 4, char(0x80));
    }
    std::string z("\x78\x01", 2);
    uint32_t a = 1, b = 0;
    for (char ch : raw) {
        a = (a + uint8_t(ch)) % 65521u;
        b = (b + a) % 65521u;
    }
    // A stored block's length has 16 bits, hence the step. Testing for zero still writes one final
    // block when there are no rows. A 1x1 picture has 5 raw bytes: length 05 00, complement FA FF.
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        size_t n = std::min<size_t>(65535, raw.size() - at);
        bool last = at + n >= raw.size();
        z.push_back(last ? '\1' : '\0');
        z.push_back(char(n & 0xff));
        z.push_back(char(n >> 8));
        z.push_back(char(~n & 0xff));
        z.push_back(char((~n >> 8) & 0xff));
        z.append(raw, at, n);
        if (last)
            break;
    }
    z += be32((b << 16) | a);
    std::string header = be32(w) + be32(h) + std::string("\x08\x06\0\0\0", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", z) + chunk("IEND", "");
}

} // namespace hh::test
