/*
 * Opens a window, creates a renderer and gives it a font, then hands the pair back; a failed
 * window or renderer ends the call with its error.
 */
#include "app/WindowGraphics.h"

#include "platform/gl/FontAtlas.h"

#include <cstdio>

namespace app {

hh::Result<WindowGraphics> OpenWindowGraphics(const Options& options, bool hidden, bool vsync) {
    hh::Window::Config config;
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    config.hidden = hidden;
    config.vsync = vsync;
    hh::Result<std::unique_ptr<hh::Window>> window = hh::Window::Open(config);
    if (!window)
        return hh::Error{window.error()};
    // Create is passed no window, so the order matters: the window must already be open. If this
    // fails, the local result closes the window on return.
    hh::Result<std::unique_ptr<hh::GlRenderer>> renderer = hh::GlRenderer::Create();
    if (!renderer)
        return hh::Error{renderer.error()};
    std::string fontPath = hh::FontAtlas::FindDefaultFont();
    if (fontPath.empty()) {
        std::fprintf(stderr,
                     "heisthold: the font DejaVuSans.ttf was not found (install fonts-dejavu-core, or set "
                     "HH_FONT to a .ttf file); texts are not drawn\n");
    } else if (auto font = hh::FontAtlas::Load(fontPath); !font) {
        std::fprintf(stderr, "heisthold: %s; texts are not drawn\n", font.error().c_str());
    } else {
        (*renderer)->SetFont(std::move(font).value());
    }
    // The struct declares the window first, so the renderer is destroyed before the window it
    // draws in.
    WindowGraphics g;
    g.window = std::move(window).value();
    g.renderer = std::move(renderer).value();
    return g;
}

} // namespace app
