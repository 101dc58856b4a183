#pragma once

#include "app/Options.h"
#include "platform/core/Result.h"
#include "platform/gl/GlRenderer.h"
#include "platform/window/Window.h"

#include <memory>

namespace app {

// A window with its renderer and the UI font, as play and shot need them.
struct WindowGraphics {
    std::unique_ptr<hh::Window> window;
    std::unique_ptr<hh::GlRenderer> renderer;
};

// Opens the window (hidden for shots) at the options' size. A missing font is not fatal:
// one line on stderr says texts will not show.
hh::Result<WindowGraphics> OpenWindowGraphics(const Options& options, bool hidden, bool vsync);

} // namespace app
