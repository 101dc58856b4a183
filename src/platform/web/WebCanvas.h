#pragma once

#include "platform/core/Math.h"
#include "platform/core/Result.h"

#include <memory>
#include <string>

namespace hh {

// The page's canvas with a WebGL2 context, the GL functions loaded. Its drawing buffer follows
// the canvas's size on the page times the device pixel ratio, up to a cap: phones with very
// dense screens draw fewer pixels than they have, which they cannot show apart anyway.
class WebCanvas {
public:
    static constexpr double kMaxPixelRatio = 2.0;

    // Fails when the browser offers no WebGL2.
    static Result<std::unique_ptr<WebCanvas>> Open(const char* selector = "#canvas");
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Resizes the drawing buffer when the page's layout or pixel ratio changed; once a frame.
    void FollowLayout();
    // Size on the page in CSS pixels (what pointer events report) and in buffer pixels.
    Vector2 cssSize() const { return m_css; }
    Vector2 drawableSize() const { return m_pixels; }
    std::string glRenderer() const;

private:
    WebCanvas() = default;
    std::string m_selector;
    int m_context = 0;
    Vector2 m_css{1, 1}, m_pixels{1, 1};
};

} // namespace hh
