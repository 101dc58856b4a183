#pragma once

#include "platform/core/Math.h"
#include "platform/core/WorldModule.h"

namespace hh {

class GlRenderer;

// Hooks the GL renderer into the frame, right after the RenderSystem has listed what to draw
// and before the end of the frame removes destroyed objects (the list points at them). Draws
// only frames it is armed for, so several game steps can share one displayed frame. Add it
// after the RenderSystem.
class DrawModule final : public WorldModule {
public:
    explicit DrawModule(GlRenderer& renderer) : m_renderer(renderer) {}
    // The next Render draws into the bound framebuffer of `size` pixels.
    void Arm(Vector2 size) {
        m_size = size;
        m_armed = true;
    }
    bool drewLastFrame() const { return m_drew; }
    void Render(World& world) override;

private:
    GlRenderer& m_renderer;
    Vector2 m_size;
    bool m_armed = false;
    bool m_drew = false;
};

} // namespace hh
