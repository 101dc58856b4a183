#pragma once

#include "platform/gl/DrawVertex.h"

#include <vector>

namespace hh {

class World;
class Sprite;
class FontAtlas;

// A run of UI triangles that share one texture, in draw order.
struct UiBatch {
    enum class Source { None, Sprite, Font };
    Source source = Source::None;
    const Sprite* sprite = nullptr; // Source::Sprite
    int first = 0;                  // vertex index
    int count = 0;                  // vertices
};

// Turns the world's canvases into screen-space triangles (pixels, origin bottom-left), with no
// GL involved: canvases by sorting order (ties in hierarchy order), elements in hierarchy
// order within a canvas, canvas-group alpha multiplied in. Images are the triangles of their kind
// (BuildImageMesh), texts are glyph quads from `font` wrapped to their rectangle; with no font, texts are
// left out.
class UiGeometry {
public:
    static void Build(World& world, const FontAtlas* font, std::vector<DrawVertex>& vertices,
                      std::vector<UiBatch>& batches);
};

} // namespace hh
