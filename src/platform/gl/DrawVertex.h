#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace hh {

// The one vertex layout every GL draw uses: meshes, lines, particles and UI.
struct DrawVertex {
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 1, nz = 0;
    float r = 1, g = 1, b = 1, a = 1;
    float u = 0, v = 0;

    static DrawVertex At(Vector3 p, Color c, Vector2 uv = {}) {
        DrawVertex d;
        d.x = p.x;
        d.y = p.y;
        d.z = p.z;
        d.r = c.r;
        d.g = c.g;
        d.b = c.b;
        d.a = c.a;
        d.u = uv.x;
        d.v = uv.y;
        return d;
    }
};

// Two triangles over the corners bl, br, tr, tl, clockwise as seen from the front (-z side for
// screen-space quads is irrelevant: the UI and effects are drawn without culling).
inline void PushQuad(std::vector<DrawVertex>& out, const DrawVertex& bl, const DrawVertex& br,
                     const DrawVertex& tr, const DrawVertex& tl) {
    out.push_back(bl);
    out.push_back(tl);
    out.push_back(tr);
    out.push_back(bl);
    out.push_back(tr);
    out.push_back(br);
}

} // namespace hh
