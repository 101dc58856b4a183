/*
 * Opens a WebGL2 context on the canvas, makes it current and loads the GL functions, then gives
 * the drawing buffer its first size. Later FollowLayout calls measure the element again and resize
 * the buffer only when its whole-pixel size differs.
 */
#include "platform/web/WebCanvas.h"

#include "platform/gl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <emscripten/html5.h>

namespace hh {

Result<std::unique_ptr<WebCanvas>> WebCanvas::Open(const char* selector) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    // The renderer's edge filter smooths the frame, as it does in the window.
    attrs.antialias = EM_FALSE;
    // Kept so that a screenshot of the canvas shows the last frame.
    attrs.preserveDrawingBuffer = EM_TRUE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector, &attrs);
    // Valid handles are positive; zero and negative values are failures.
    if (context <= 0)
        return Error{"this browser offers no WebGL2"};
    emscripten_webgl_make_context_current(context);
    if (!gl().Load(nullptr))
        return Error{"WebGL2 lacks a function the renderer needs"};
    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->m_selector = selector;
    canvas->m_context = static_cast<int>(context);
    canvas->FollowLayout();
    return canvas;
}

WebCanvas::~WebCanvas() {
    if (m_context > 0)
        emscripten_webgl_destroy_context(m_context);
}

void WebCanvas::FollowLayout() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(m_selector.c_str(), &w, &h);
    // A collapsed element measures 0, so each side is held to at least one CSS pixel and the
    // buffer never becomes empty.
    w = std::max(1.0, w);
    h = std::max(1.0, h);
    // At ratio 3 the cap gives 2, so a 390 by 844 canvas gets a 780 by 1688 buffer.
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
    const int pw = static_cast<int>(std::lround(w * ratio)), ph = static_cast<int>(std::lround(h * ratio));
    m_css = {static_cast<float>(w), static_cast<float>(h)};
    // Setting a canvas's size clears it, even when the size is the same, so an unchanged size is
    // left alone.
    if (pw != static_cast<int>(m_pixels.x) || ph != static_cast<int>(m_pixels.y)) {
        emscripten_set_canvas_element_size(m_selector.c_str(), pw, ph);
        m_pixels = {static_cast<float>(pw), static_cast<float>(ph)};
    }
}

std::string WebCanvas::glRenderer() const {
    const unsigned char* r = gl().GetString(GL_RENDERER);
    return r ? reinterpret_cast<const char*>(r) : "WebGL2";
}

} // namespace hh
