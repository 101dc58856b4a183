#pragma once

#include "platform/core/Math.h"
#include "platform/data/Asset.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/Texture.h"

#include <memory>

namespace hh {

// How a surface looks: a colour, an optional texture and a few switches. Loaded from
// assets/materials/*.material.json or made at run time; renderers point at one and copy it
// when game code asks for their own instance.
class Material : public Asset {
public:
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    Color color = Color::white();  // multiplies the texture and the vertex colours
    AssetRef<Texture> mainTexture; // "texture" in data; none draws the colour alone
    bool transparent = false;      // alpha-blended, drawn after every opaque surface
    bool unlit = false;            // ignores the light
    bool doubleSided = false;      // draws back faces too
    int renderQueue = -1;          // draw order; -1 picks 2000, or 3000 when transparent
    // World units one repeat of the texture covers, laid on the ground plane (x, z) wherever the
    // surface lies, so floors of any size share one material at one texel size; 0 keeps the
    // mesh's own texture coordinates. Typical 2-6 for grounds and floors.
    float worldTiling = 0.0f;
    bool flatColor = false; // ignores the mesh's vertex colours: one colour, shaded by the light

    // The queue the draw list sorts by: the explicit one, else from the transparency.
    int queue() const {
        return renderQueue >= 0 ? renderQueue : (transparent ? kTransparentQueue : kGeometryQueue);
    }

    // A run-time material (not from a file).
    static std::shared_ptr<Material> Make(Color color, bool transparent = false);
    // A run-time copy, e.g. to tint one object without touching the shared asset.
    static std::shared_ptr<Material> Copy(const Material& source);

    static std::unique_ptr<Asset> Load(const std::string& fullPath, const std::string& assetPath,
                                       AssetDatabase& db, LoadErrors& errors);
};

} // namespace hh
