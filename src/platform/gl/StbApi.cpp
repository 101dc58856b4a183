// stb_image's code lives with the PNG checks of the data layer (platform/data/PngFile.cpp).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include "platform/gl/StbApi.h"
