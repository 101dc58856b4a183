/*
 * Chooses a renderer's material: its own instance first, then the shared one, then slot 0.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Transform.h"

namespace hh {

const Material* Renderer::sharedMaterialOrSlot0() const {
    if (sharedMaterial)
        return sharedMaterial.get();
    return materials.empty() ? nullptr : materials[0].get();
}

const Material* Renderer::currentMaterial() const {
    return m_instance ? m_instance.get() : sharedMaterialOrSlot0();
}

Material& Renderer::material() {
    if (!m_instance) {
        const Material* from = sharedMaterialOrSlot0();
        m_instance = from ? Material::Copy(*from) : Material::Make(Color::white());
    }
    return *m_instance;
}

void Renderer::SetMaterial(const Material* m) {
    m_instance.reset();
    m_owned.reset();
    sharedMaterial.asset = m;
    // Slot 0 changes too; otherwise a null `m` would let sharedMaterialOrSlot0 fall back to the
    // old material.
    if (!materials.empty())
        materials[0].asset = m;
}

void Renderer::SetMaterial(std::shared_ptr<const Material> m) {
    SetMaterial(m.get());
    // Comes last because the raw overload resets m_owned; until here the parameter keeps the
    // material alive.
    m_owned = std::move(m);
}

Aabb Renderer::bounds() const {
    return {transform().position(), {}};
}

} // namespace hh
