/*
 * Decides whether a byte string is a complete, decodable PNG of acceptable size. The header is
 * checked first, so an oversized picture is refused before its pixels are decoded. Then the chunks
 * are walked and their CRCs compared, and last the decoder runs on the whole string.
 */
#include "platform/data/PngFile.h"

#include <array>
#include <cstdint>

// The one copy of stb_image's code in the program (PNG only); the GL backend uses it too.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace hh {
namespace {

// The bytes go through uint8_t because a signed char above 0x7f would smear its sign over the
// upper bits. The caller ensures that four bytes exist from at.
uint32_t BigEndian32(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

uint32_t Crc(const std::string& b, size_t at, size_t length) {
    uint32_t c = 0xffffffffu;
    for (size_t i = at; i < at + length; ++i)
        c = CrcTable()[(c ^ uint8_t(b[i])) & 0xffu] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

} // namespace

Result<PngSize> CheckPng(const std::string& bytes) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // Signature (8), IHDR length (4), "IHDR" (4), width (4), height (4).
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return Error{"not a PNG file"};
    PngSize size{static_cast<int>(BigEndian32(bytes, 16) & 0x7fffffffu),
                 static_cast<int>(BigEndian32(bytes, 20) & 0x7fffffffu)};
    // The mask keeps the cast to int non-negative, and comparing with the raw value catches a lost
    // top bit: 0x80000010 masks to 16 but is still refused.
    if (BigEndian32(bytes, 16) != uint32_t(size.width) || BigEndian32(bytes, 20) != uint32_t(size.height) ||
        size.width < 1 || size.height < 1 || size.width > kMaxPngSide || size.height > kMaxPngSide)
        return Error{"the picture is " + std::to_string(BigEndian32(bytes, 16)) + "x" +
                     std::to_string(BigEndian32(bytes, 20)) + " pixels (each side must be from 1 to " +
                     std::to_string(kMaxPngSide) + ")"};
    // Every chunk, up to and including IEND, with its CRC (the decoder does not check them).
    size_t at = 8;
    bool ended = false;
    while (!ended) {
        // 12 is a chunk without data: length, type and CRC. Each length is checked before the
        // step, so at never passes the end and the subtraction cannot wrap.
        if (bytes.size() - at < 12)
            return Error{"the file is cut short"};
        uint32_t length = BigEndian32(bytes, at);
        if (length > bytes.size() - at - 12)
            return Error{"the file is cut short"};
        std::string type = bytes.substr(at + 4, 4);
        // The CRC covers type and data but not the length field. For a 13-byte IHDR at 8 it covers
        // 12 to 28, is stored at 29, and the next chunk starts at 33.
        if (Crc(bytes, at + 4, 4 + size_t(length)) != BigEndian32(bytes, at + 8 + length))
            return Error{"chunk \"" + type + "\" has a bad checksum"};
        ended = type == "IEND";
        at += 12 + size_t(length);
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels)
        return Error{std::string("the pixels do not decode (") + stbi_failure_reason() + ")"};
    stbi_image_free(pixels);
    if (w != size.width || h != size.height)
        return Error{"the pixels do not decode"};
    return size;
}

} // namespace hh
