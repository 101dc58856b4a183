#pragma once

// Renders a world offscreen the way `shot` does and reads the frame back, for tests that check
// what a player sees. One hidden window per test program; Available() is false (say why with
// Why()) where neither a display nor SDL's offscreen driver gives a GL context.
#include "platform/core/World.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenTarget.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hh::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    int luma() const { return (2 * r + 7 * g + b) / 10; }
};

class GlFrame {
public:
    static constexpr int kW = 270, kH = 480;

    // Never destroyed: at exit the GL driver's own statics may be gone before ours, and a
    // context torn down then crashes; the process ending frees it all.
    static GlFrame& Get() {
        static GlFrame* frame = new GlFrame();
        return *frame;
    }
    bool Available() const { return m_target != nullptr; }
    const std::string& Why() const { return m_why; }
    GlRenderer& renderer() { return *m_renderer; }
    Window& window() { return *m_window; }

    OffscreenTarget& target() { return *m_target; }

    // Draws the world's current frame from its main camera.
    void Render(World& world) {
        UiSystem::Of(world).SetScreenSize({kW, kH});
        std::vector<DrawItem> items;
        RenderSystem::Collect(world, items);
        m_target->Bind();
        m_renderer->Draw(world, items, {kW, kH});
        m_pixels = m_target->ReadPixels();
        OffscreenTarget::Unbind();
    }
    const std::vector<uint8_t>& pixels() const { return m_pixels; }

    // The colour at a screen point (pixels, origin bottom-left, as cameras report them).
    Rgb At(float sx, float sy) const {
        int x = std::clamp(static_cast<int>(sx), 0, kW - 1);
        int y = std::clamp(kH - 1 - static_cast<int>(sy), 0, kH - 1);
        const uint8_t* p = &m_pixels[static_cast<size_t>((y * kW + x) * 4)];
        return {p[0], p[1], p[2]};
    }
    Rgb AtWorld(const Camera& cam, Vector3 p) const {
        Vector3 s = cam.WorldToScreenPoint(p);
        return At(s.x, s.y);
    }

private:
    GlFrame() {
        Window::Config c;
        c.width = kW;
        c.height = kH;
        c.hidden = true;
        c.vsync = false;
        auto w = Window::Open(c);
        if (!w) {
            m_why = w.error();
            return;
        }
        m_window = std::move(w).value();
        auto r = GlRenderer::Create();
        if (!r) {
            m_why = r.error();
            return;
        }
        m_renderer = std::move(r).value();
        auto t = OffscreenTarget::Create(kW, kH);
        if (!t) {
            m_why = t.error();
            return;
        }
        m_target = std::move(t).value();
    }

    std::unique_ptr<Window> m_window;
    std::unique_ptr<GlRenderer> m_renderer;
    std::unique_ptr<OffscreenTarget> m_target;
    std::vector<uint8_t> m_pixels;
    std::string m_why;
};

} // namespace hh::test
