#pragma once

#include "platform/core/Component.h"
#include "platform/data/Asset.h"
#include "platform/render/Aabb.h"
#include "platform/render/Material.h"

#include <memory>
#include <vector>

namespace hh {

// Base of everything drawn with a material. Switched on and off through `enabled`; an
// inactive object or a disabled renderer is not drawn.
class Renderer : public Behaviour {
public:
    // The material shared with other renderers (slot 0), from data or SetMaterial.
    AssetRef<Material> sharedMaterial;
    // Every slot, as written in data; slot 0 stands in when `sharedMaterial` is not set.
    std::vector<AssetRef<Material>> materials;
    // Whether it throws a shadow from the sun (opaque, lit surfaces only). Off for surfaces with
    // nothing beneath them to shade, such as the ground, which saves drawing them twice.
    bool castShadows = true;

    // What is drawn: this renderer's own instance when one was made, else the shared one.
    const Material* currentMaterial() const;
    const Material* sharedMaterialOrSlot0() const;
    // This renderer's own copy of its material, made on first use: writing to it (colour,
    // main texture) changes this renderer only, never the shared asset.
    Material& material();
    bool hasMaterialInstance() const { return m_instance != nullptr; }
    // Swaps the look: the renderer shares `m` (owned elsewhere, usually a loaded asset) and
    // drops its own instance. Null draws nothing.
    void SetMaterial(const Material* m);
    // The same for a run-time material the renderer keeps alive.
    void SetMaterial(std::shared_ptr<const Material> m);

    // World-space box around what is drawn (metres).
    virtual Aabb bounds() const;

private:
    std::shared_ptr<const Material> m_owned; // keeps a run-time shared material alive
    std::shared_ptr<Material> m_instance;
};

} // namespace hh
