/*
 * Draws a world's listed items once per Arm and records whether the latest Render drew.
 */
#include "platform/gl/DrawModule.h"

#include "platform/core/World.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/RenderSystem.h"

namespace hh {

void DrawModule::Render(World& world) {
    m_drew = false;
    if (!m_armed)
        return;
    m_armed = false;
    // Without a RenderSystem, Draw still runs, with an empty list.
    static const std::vector<DrawItem> none;
    RenderSystem* rs = world.GetModule<RenderSystem>();
    m_renderer.Draw(world, rs ? rs->drawList() : none, m_size);
    m_drew = true;
}

} // namespace hh
