/*
 * Brings up SDL video, opens a window with an OpenGL context and reads its frames back. Open must
 * succeed before anything else here can run, since it makes the context current and loads the
 * function table that glRenderer and ReadPixels reach through gl(). The drawing goes to the back
 * buffer, which ReadPixels copies and Swap presents.
 */
#include "platform/window/Window.h"

#include "platform/gl/DriverAllocations.h"
#include "platform/gl/GlApi.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>

namespace hh {

namespace {

// Brings up SDL's video with the driver SDL picks, or with `driver`.
bool InitVideo(const char* driver) {
    // Video that is already up keeps its driver, so the one asked for is ignored.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    // SDL reads the hint while it initialises, so it has to be set first.
    if (driver)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        return true;
    if (driver)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
    return false;
}

} // namespace

Result<std::unique_ptr<Window>> Window::Open(const Config& config) {
    DriverAllocations ignoreDriver;
    // A driver named in the environment is respected: its failure is reported, not hidden by the
    // offscreen fallback.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    bool ok = InitVideo(nullptr);
    // With no display a hidden window can still render through EGL.
    if (!ok && config.hidden && !(chosen && *chosen))
        ok = InitVideo("offscreen");
    if (!ok)
        return Error{std::string("no display: ") + SDL_GetError()};

    // SDL picks the window's pixel format from these attributes, so they must precede
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    // An early return from here on destroys w, and the destructor skips whichever handles are
    // still null.
    std::unique_ptr<Window> w(new Window());
    w->m_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   config.width, config.height, flags);
    if (!w->m_window)
        return Error{std::string("cannot open a window: ") + SDL_GetError()};
    w->m_context = SDL_GL_CreateContext(w->m_window);
    if (!w->m_context)
        return Error{std::string("no OpenGL 3.3 core context: ") + SDL_GetError()};
    SDL_GL_MakeCurrent(w->m_window, w->m_context);
    const char* missing = nullptr;
    if (!gl().Load(&missing))
        return Error{std::string("the OpenGL driver lacks ") + (missing ? missing : "a function")};
    // The interval applies to the current context, so this follows SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    return w;
}

Window::~Window() {
    DriverAllocations ignoreDriver;
    // The context goes before its window, and both before the video subsystem they depend on.
    if (m_context)
        SDL_GL_DeleteContext(m_context);
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::Swap() {
    SDL_GL_SwapWindow(m_window);
}

const char* Window::driver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "none";
}

std::string Window::glRenderer() const {
    const GLubyte* s = gl().GetString(GL_RENDERER);
    return s ? reinterpret_cast<const char*>(s) : "unknown";
}

std::vector<uint8_t> Window::ReadPixels() const {
    GlApi& g = gl();
    Vector2 px = drawableSize();
    auto w = static_cast<size_t>(px.x), h = static_cast<size_t>(px.y);
    std::vector<uint8_t> bottomUp(w * h * 4), out(w * h * 4);
    // Framebuffer 0 is the window's own; it stays bound afterwards. Read before Swap, which leaves
    // the back buffer's contents undefined.
    g.BindFramebuffer(GL_FRAMEBUFFER, 0);
    g.ReadBuffer(GL_BACK);
    g.PixelStorei(GL_PACK_ALIGNMENT, 1);
    g.ReadPixels(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h), GL_RGBA, GL_UNSIGNED_BYTE,
                 bottomUp.data());
    // GL returns the bottom row first, so rows are mirrored: at h = 960, output row 0 comes from
    // row 959.
    for (size_t y = 0; y < h; ++y)
        std::memcpy(&out[y * w * 4], &bottomUp[(h - 1 - y) * w * 4], w * 4);
    return out;
}

uint32_t Window::id() const {
    return SDL_GetWindowID(m_window);
}

} // namespace hh
