#pragma once

// The stb single-file libraries (image read/write, TrueType), their code compiled once in
// StbApi.cpp. Included as system headers: their own code does not meet our warning flags.
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>
