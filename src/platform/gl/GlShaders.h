#pragma once

#include "platform/core/Result.h"

namespace hh {

// The renderer's programs. Their bodies work as GLSL 3.30 core and GLSL ES 3.00 alike (the
// first line, ShaderVersionLine, is the only difference).
struct GlShaders {
    // Surfaces, lines, particles and UI: vertex colour x tint x texture, lit by a hemisphere of
    // sky and ground light plus the sun through the shadow map, in linear light.
    static Result<unsigned> BuildMain();
    // Depth only, from the sun, for the shadow map.
    static Result<unsigned> BuildDepth();
    // The full-screen pass that smooths a drawn frame's edges (GlEdgeFilter).
    static Result<unsigned> BuildEdgeFilter();
};

} // namespace hh
