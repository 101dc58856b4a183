/*
 * Flattens the UI tree into one vertex list and the runs of it that share a texture. Build has
 * Visit collect the graphics with their canvas order and group alpha, sorts that list, then hands
 * each element to EmitImage or EmitText. Both write through one Emitter, which extends the last
 * batch while the texture stays the same. Begin has to come before Quad or Triangles, since these
 * count their vertices into the last batch; End finishes the list.
 */
#include "platform/gl/UiGeometry.h"

#include "platform/core/World.h"
#include "platform/gl/FontAtlas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageMesh.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

namespace hh {

namespace {

// The order is the canvas's, so graphics of one canvas tie in the sort.
struct Element {
    int order = 0;
    const Graphic* graphic = nullptr;
    float alpha = 1;
};

// Canvas and alpha go down by value, so what one object changes reaches its subtree but not its
// siblings. An inactive object or a disabled canvas cuts off everything below it, nested canvases
// included.
void Visit(GameObject& go, const Canvas* canvas, float alpha, std::vector<Element>& out) {
    if (!go.activeInHierarchy())
        return;
    if (const Canvas* own = go.GetComponent<Canvas>()) {
        if (!own->isEnabled())
            return;
        canvas = own;
    }
    std::vector<CanvasGroup*> groups;
    go.GetComponents(groups);
    // Under an inherited 0.5, a group of 0.4 gives 0.2; if it ignores its parents, the product
    // restarts at 1 and gives 0.4.
    for (const CanvasGroup* g : groups)
        alpha = (g->ignoreParentGroups ? 1.0f : alpha) * g->alpha;
    if (canvas && alpha > 0) {
        std::vector<Graphic*> graphics;
        go.GetComponents(graphics);
        for (const Graphic* g : graphics)
            if (g->isEnabled())
                out.push_back({canvas->effectiveSortingOrder(), g, alpha});
    }
    // Children are visited even at alpha 0, as a group further down may ignore its parents and
    // show again.
    Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i)
        Visit(t.GetChild(i)->gameObject(), canvas, alpha, out);
}

class Emitter {
public:
    Emitter(std::vector<DrawVertex>& v, std::vector<UiBatch>& b) : m_v(v), m_b(b) {}

    // An empty last batch is dropped before a new one starts, so text without visible glyphs
    // leaves none behind. The new batch's first vertex is the current end of the list, so counts
    // must match what was appended.
    void Begin(UiBatch::Source source, const Sprite* sprite) {
        if (!m_b.empty() && m_b.back().source == source && m_b.back().sprite == sprite)
            return;
        if (!m_b.empty() && m_b.back().count == 0)
            m_b.pop_back();
        m_b.push_back({source, sprite, static_cast<int>(m_v.size()), 0});
    }
    // Corners in the element's local space, carried to the screen by its transform.
    void Quad(const Transform& t, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color c) {
        auto at = [&](float x, float y, float u, float v) {
            return DrawVertex::At(t.TransformPoint({x, y, 0}), c, {u, v});
        };
        PushQuad(m_v, at(min.x, min.y, uvMin.x, uvMin.y), at(max.x, min.y, uvMax.x, uvMin.y),
                 at(max.x, max.y, uvMax.x, uvMax.y), at(min.x, max.y, uvMin.x, uvMax.y));
        m_b.back().count += 6;
    }
    void Triangles(const Transform& t, const std::vector<UiPoint>& points, Color c) {
        for (const UiPoint& p : points)
            m_v.push_back(DrawVertex::At(t.TransformPoint({p.pos.x, p.pos.y, 0}), c, p.uv));
        m_b.back().count += static_cast<int>(points.size());
    }
    void End() {
        if (!m_b.empty() && m_b.back().count == 0)
            m_b.pop_back();
    }

private:
    std::vector<DrawVertex>& m_v;
    std::vector<UiBatch>& m_b;
};

void EmitImage(const Image& image, const Rect& r, Color c, Emitter& e) {
    thread_local std::vector<UiPoint> points; // reused: the UI is rebuilt every frame
    BuildImageMesh(image, r, points);
    // Leaving before Begin keeps an empty image from splitting the batch around it.
    if (points.empty())
        return;
    const Sprite* sprite = image.sprite.get();
    e.Begin(sprite ? UiBatch::Source::Sprite : UiBatch::Source::None, sprite);
    e.Triangles(image.transform(), points, c);
}

// Greedy word wrap to `maxWidth` pixels of the atlas; explicit newlines always break.
std::vector<std::string> WrapLines(const std::string& text, const FontAtlas& font, float maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The bound is inclusive so that a trailing newline yields a last empty line: "a\n" gives "a"
    // and "".
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        std::string line;
        size_t i = 0;
        while (i <= para.size()) {
            size_t sp = para.find(' ', i);
            std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
            std::string tryLine = line.empty() ? word : line + " " + word;
            // A word wider than the limit gets a line of its own and is never split.
            if (!line.empty() && font.Measure(tryLine) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = tryLine;
            }
            if (sp == std::string::npos)
                break;
            i = sp + 1;
        }
        lines.push_back(line);
        if (nl == std::string::npos)
            break;
        start = nl + 1;
    }
    return lines;
}

void EmitText(const Text& text, const Rect& r, Color c, const FontAtlas& font, Emitter& e) {
    if (text.text.empty() || text.fontSize <= 0)
        return;
    // Scale from atlas pixels to the element's units: size 24 baked at 48 gives 0.5, so a width of
    // 200 wraps at 400 atlas pixels.
    float s = static_cast<float>(text.fontSize) / font.bakeHeight();
    std::vector<std::string> lines = WrapLines(text.text, font, r.width / s);
    float lineH = font.lineGap() * s;
    float total = lineH * static_cast<float>(lines.size());
    int a = static_cast<int>(text.alignment);
    // Value 5, for example, is column 2, row 1: right, middle.
    int column = a % 3, row = a / 3; // left/centre/right, upper/middle/lower
    // Top edge of the text block, y upwards. In a rectangle from 0 to 100, a block 40 high starts
    // at 100, 70 or 40. Taller text is not clipped.
    float top = row == 0 ? r.max().y : row == 1 ? r.center().y + total * 0.5f : r.y + total;
    e.Begin(UiBatch::Source::Font, nullptr);
    for (size_t li = 0; li < lines.size(); ++li) {
        float width = font.Measure(lines[li]) * s;
        float x = column == 0 ? r.x : column == 1 ? r.center().x - width * 0.5f : r.max().x - width;
        float baseline = top - font.ascent() * s - lineH * static_cast<float>(li);
        for (uint32_t cp : FontAtlas::Decode(lines[li])) {
            const FontAtlas::Glyph& g = font.glyph(cp);
            if (g.width > 0 && g.height > 0) {
                // The glyph's yoff counts downwards from the baseline: -10 at scale 0.5 puts its
                // top 5 above. For the same reason v1 goes with the bottom edge and v0 with the
                // top.
                float x0 = x + g.xoff * s, y1 = baseline - g.yoff * s;
                e.Quad(text.transform(), {x0, y1 - g.height * s}, {x0 + g.width * s, y1}, {g.u0, g.v1},
                       {g.u1, g.v0}, c);
            }
            // Blank glyphs advance too, which is what makes spaces take up room.
            x += g.advance * s;
        }
    }
}

} // namespace

void UiGeometry::Build(World& world, const FontAtlas* font, std::vector<DrawVertex>& vertices,
                       std::vector<UiBatch>& batches) {
    vertices.clear();
    batches.clear();
    std::vector<Element> elements;
    for (GameObject* root : world.roots())
        if (!root->isDestroyed())
            Visit(*root, nullptr, 1.0f, elements);
    // Must be stable: equal orders keep the hierarchy order in which Visit found them.
    std::stable_sort(elements.begin(), elements.end(),
                     [](const Element& a, const Element& b) { return a.order < b.order; });

    Emitter e(vertices, batches);
    for (const Element& el : elements) {
        const RectTransform* rt = el.graphic->GetComponent<RectTransform>();
        if (!rt)
            continue;
        Color c = el.graphic->color;
        c.a *= el.alpha;
        if (c.a <= 0)
            continue;
        Rect r = rt->rect();
        if (auto* image = dynamic_cast<const Image*>(el.graphic))
            EmitImage(*image, r, c, e);
        else if (auto* text = dynamic_cast<const Text*>(el.graphic); text && font)
            EmitText(*text, r, c, *font, e);
    }
    e.End();
}

} // namespace hh
