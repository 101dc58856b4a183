#pragma once

#include "platform/core/Math.h"
#include "platform/core/Result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace hh {

// An SDL window with an OpenGL 3.3 core context, the GL functions loaded. Its own framebuffer is
// plain, like a shot's OffscreenTarget: the renderer draws into either the same way (its edge
// filter smooths the frame), so that a window and a shot show the same pixels.
class Window {
public:
    struct Config {
        std::string title = "Heisthold";
        int width = 540; // window points; portrait by default
        int height = 960;
        // No window on screen: for shots and tests. Falls back to SDL's offscreen (EGL) driver
        // when there is no display.
        bool hidden = false;
        bool vsync = true;
    };

    // Fails with SDL's reason when no video driver or no GL 3.3 context is available.
    static Result<std::unique_ptr<Window>> Open(const Config& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size in window points (what mouse events report) and in framebuffer pixels.
    Vector2 size() const;
    Vector2 drawableSize() const;
    void Swap();
    // The SDL video driver in use ("x11", "offscreen", ...).
    const char* driver() const;
    // The GL renderer string ("llvmpipe ...").
    std::string glRenderer() const;
    uint32_t id() const;
    // The back buffer's RGBA bytes, the top row first, as OffscreenTarget::ReadPixels gives them.
    std::vector<uint8_t> ReadPixels() const;

private:
    Window() = default;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
};

} // namespace hh
