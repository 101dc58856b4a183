#pragma once

#include "platform/core/Result.h"

#include <string>

namespace hh {

// Neither side of a picture the game draws comes near this; a larger one would cost hundreds
// of megabytes to decode.
constexpr int kMaxPngSide = 4096;

struct PngSize {
    int width = 0;
    int height = 0;
};

// Checks a whole PNG file: the signature, every chunk's length and CRC, the header's size
// (1 to kMaxPngSide on each side), and that the pixels decode. Never throws.
Result<PngSize> CheckPng(const std::string& bytes);

} // namespace hh
