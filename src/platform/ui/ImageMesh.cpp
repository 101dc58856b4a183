/*
 * Turns an image and its rectangle into a plain triangle list. BuildImageMesh clears the output,
 * then hands it to the helper for the image's kind, which appends to it. Filled cuts positions and
 * sprite coordinates at the same share, so a partial fill reveals part of the picture instead of
 * squashing it.
 */
#include "platform/ui/ImageMesh.h"

#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace hh {

namespace {

void Quad(std::vector<UiPoint>& out, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax) {
    UiPoint a{min, uvMin}, b{{max.x, min.y}, {uvMax.x, uvMin.y}}, c{max, uvMax},
        d{{min.x, max.y}, {uvMin.x, uvMax.y}};
    // The two triangles share the diagonal from min to max.
    out.insert(out.end(), {a, b, c, a, c, d});
}

// A point of the rectangle with its sprite coordinate, from a normalised position (0..1 each).
UiPoint At(const Rect& r, Vector2 n) {
    return {{r.x + r.width * n.x, r.y + r.height * n.y}, n};
}

void Sliced(const Image& image, const Rect& r, std::vector<UiPoint>& out) {
    const Sprite* s = image.sprite.get();
    float sw = s && s->width > 0 ? static_cast<float>(s->width) : 0;
    float sh = s && s->height > 0 ? static_cast<float>(s->height) : 0;
    const RectOffset& b = image.border;
    float k = image.pixelsPerUnitMultiplier > 0 ? image.pixelsPerUnitMultiplier : 1.0f;
    float left = b.left * k, right = b.right * k, bottom = b.bottom * k, top = b.top * k;
    // A rectangle narrower than its two edges squeezes them evenly rather than overlapping them.
    if (left + right > r.width && left + right > 0) {
        // Edges of 12 and 12 in a width of 12 give f = 0.5, so each becomes 6. The middle column
        // then has no width and is skipped below.
        float f = r.width / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float f = r.height / (bottom + top);
        bottom *= f;
        top *= f;
    }
    float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    // Sprite coordinates use the border before k and the squeeze, so a resized edge still shows
    // its whole strip of the sprite. Without a sprite size the cuts fall at 0 and 1, and the
    // middle cell samples the full range.
    float us[4] = {0, sw > 0 ? b.left / sw : 0, sw > 0 ? 1 - b.right / sw : 1, 1};
    float vs[4] = {0, sh > 0 ? b.bottom / sh : 0, sh > 0 ? 1 - b.top / sh : 1, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                Quad(out, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
}

// The point where a ray from the centre at `angle` (degrees clockwise from straight up) leaves
// the unit square, as a normalised position.
Vector2 SquareEdge(float angle) {
    float a = angle * Mathf::Deg2Rad;
    float dx = std::sin(a), dy = std::cos(a);
    // Dividing by the larger component pushes the direction out to the square's edge: 45 degrees
    // gives the corner (1, 1) and 90 degrees gives (1, 0.5). Sine and cosine are never both zero,
    // so m is not zero.
    float m = std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m};
}

void Radial(const Image& image, float fill, const Rect& r, std::vector<UiPoint>& out) {
    static const float kStart[4] = {180, 90, 0, 270}; // bottom, right, top, left
    float start = kStart[std::clamp(image.fillOrigin, 0, 3)];
    float sweep = 360.0f * fill * (image.fillClockwise ? 1.0f : -1.0f);
    // Break the wedge at every corner it passes, so each piece is one straight edge.
    std::vector<float> angles{start};
    float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    std::vector<float> corners;
    // Corners lie at 45 degrees plus multiples of 90. Starting at -675 is low enough, since lo is
    // never below -360. A quarter fill clockwise from the top passes only 45, giving the angles 0,
    // 45, 90 and two triangles.
    for (float c = 45 - 720; c < hi; c += 90)
        if (c > lo)
            corners.push_back(c);
    // Corners were gathered in rising order, but a counter-clockwise wedge meets them falling.
    if (sweep < 0)
        std::reverse(corners.begin(), corners.end());
    angles.insert(angles.end(), corners.begin(), corners.end());
    angles.push_back(start + sweep);
    UiPoint centre = At(r, {0.5f, 0.5f});
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        UiPoint a = At(r, SquareEdge(angles[i])), b = At(r, SquareEdge(angles[i + 1]));
        // Clockwise on screen either way round; the UI draws both windings.
        out.insert(out.end(), {centre, a, b});
    }
}

void Filled(const Image& image, const Rect& r, std::vector<UiPoint>& out) {
    float fill = Mathf::Clamp01(image.fillAmount);
    if (fill <= 0)
        return;
    switch (image.fillMethod) {
    case Image::FillMethod::Horizontal:
        if (image.fillOrigin == 1)
            Quad(out, {r.x + r.width * (1 - fill), r.y}, r.max(), {1 - fill, 0}, {1, 1});
        else
            Quad(out, r.min(), {r.x + r.width * fill, r.y + r.height}, {0, 0}, {fill, 1});
        break;
    case Image::FillMethod::Vertical:
        if (image.fillOrigin == 1)
            Quad(out, {r.x, r.y + r.height * (1 - fill)}, r.max(), {0, 1 - fill}, {1, 1});
        else
            Quad(out, r.min(), {r.x + r.width, r.y + r.height * fill}, {0, 0}, {1, fill});
        break;
    case Image::FillMethod::Radial360:
        if (fill >= 1)
            Quad(out, r.min(), r.max(), {0, 0}, {1, 1});
        else
            Radial(image, fill, r, out);
        break;
    }
}

} // namespace

void BuildImageMesh(const Image& image, const Rect& rect, std::vector<UiPoint>& out) {
    out.clear();
    if (rect.width <= 0 || rect.height <= 0)
        return;
    switch (image.type) {
    case Image::Type::Sliced:
        Sliced(image, rect, out);
        break;
    case Image::Type::Filled:
        Filled(image, rect, out);
        break;
    case Image::Type::Simple:
    case Image::Type::Tiled:
        Quad(out, rect.min(), rect.max(), {0, 0}, {1, 1});
        break;
    }
}

} // namespace hh
