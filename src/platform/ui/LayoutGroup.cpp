/*
 * Measures and places the children of layout groups. PreferredSize and Arrange each list the
 * children afresh and measure their block without padding. PreferredSize then adds the padding for
 * ContentSizeFitter, while Arrange passes the bare size to AlignedOrigin, which takes the padding
 * off the group's own rectangle. Because Arrange aligns against that rectangle, Fit has to run
 * before it for the children to follow a new size.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace hh {

void LayoutGroup::OnEnable() {
    // A world without UI has no layout to run.
    if (UiSystem* ui = world().GetModule<UiSystem>())
        ui->AddLayoutGroup(this);
}

void LayoutGroup::OnDisable() {
    if (UiSystem* ui = world().GetModule<UiSystem>())
        ui->RemoveLayoutGroup(this);
}

const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const {
    // Each group has a single buffer, refilled by the next call on that group, so the returned
    // reference must not be relied on across calls.
    m_children.clear();
    for (Transform* child : transform().children())
        if (child->gameObject().activeSelf())
            if (RectTransform* rt = child->GetComponent<RectTransform>())
                m_children.push_back(rt);
    return m_children;
}

void LayoutGroup::PlaceChild(RectTransform& child, Vector2 min) {
    // For a child 100 wide with a centred pivot r.x is -50, so a min.x of 0 puts the pivot at 50.
    Rect r = child.rect();
    Vector3 lp = child.transform().localPosition();
    // rect() is relative to the pivot, so the pivot sits at min - r.min.
    child.transform().SetLocalPosition({min.x - r.x, min.y - r.y, lp.z});
}

Vector2 LayoutGroup::AlignedOrigin(Vector2 content) const {
    const RectTransform* own = GetComponent<RectTransform>();
    Rect r = own ? own->rect() : Rect{};
    Rect inner{r.x + padding.left, r.y + padding.bottom, r.width - padding.horizontal(),
               r.height - padding.vertical()};
    // Relies on TextAnchor numbering its values row by row from the upper left: 5 gives column 2
    // and row 1, the middle right. Reordering that enum would break this and the same split in
    // Arrange.
    int a = static_cast<int>(childAlignment);
    int column = a % 3, row = a / 3; // left/centre/right, upper/middle/lower
    float x = column == 0   ? inner.x
              : column == 1 ? inner.center().x - content.x * 0.5f
                            : inner.max().x - content.x;
    float y = row == 0 ? inner.max().y - content.y : row == 1 ? inner.center().y - content.y * 0.5f : inner.y;
    return {x, y};
}

Vector2 HorizontalOrVerticalLayoutGroup::ContentSize(const std::vector<RectTransform*>& children) const {
    Vector2 size;
    for (size_t i = 0; i < children.size(); ++i) {
        Vector2 s = children[i]->rect().size();
        float gap = i > 0 ? spacing : 0;
        if (m_vertical) {
            size.x = std::max(size.x, s.x);
            size.y += s.y + gap;
        } else {
            size.x += s.x + gap;
            size.y = std::max(size.y, s.y);
        }
    }
    return size;
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const std::vector<RectTransform*>& children = LayoutChildren();
    if (children.empty())
        return {}; // nothing to hold: a fitted panel vanishes instead of showing its bare padding
    Vector2 c = ContentSize(children);
    return {c.x + padding.horizontal(), c.y + padding.vertical()};
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    const std::vector<RectTransform*>& children = LayoutChildren();
    if (children.empty())
        return;
    Vector2 content = ContentSize(children);
    Vector2 origin = AlignedOrigin(content);
    int row = static_cast<int>(childAlignment) / 3;
    int column = static_cast<int>(childAlignment) % 3;
    // With y growing upward, a column starts at the block's top and steps down by a child's height
    // before placing it. A row starts at the left and steps after placing.
    float cursor = m_vertical ? origin.y + content.y : origin.x;
    for (RectTransform* child : children) {
        Vector2 s = child->rect().size();
        Vector2 min;
        if (m_vertical) {
            cursor -= s.y;
            float x = column == 0   ? origin.x
                      : column == 1 ? origin.x + (content.x - s.x) * 0.5f
                                    : origin.x + content.x - s.x;
            min = {x, cursor};
            cursor -= spacing;
        } else {
            float y = row == 0   ? origin.y + content.y - s.y
                      : row == 1 ? origin.y + (content.y - s.y) * 0.5f
                                 : origin.y;
            min = {cursor, y};
            cursor += s.x + spacing;
        }
        PlaceChild(*child, min);
    }
}

int GridLayoutGroup::Columns(int count) const {
    int n = std::max(1, constraintCount);
    switch (constraint) {
    case Constraint::FixedColumnCount:
        return n;
    case Constraint::FixedRowCount:
        // Rounds up so that no child is left over: 7 children in 3 rows need (7 + 2) / 3 = 3
        // columns.
        return std::max(1, (count + n - 1) / n);
    case Constraint::Flexible:
        break;
    }
    const RectTransform* own = GetComponent<RectTransform>();
    float width = (own ? own->rect().width : 0) - padding.horizontal();
    float step = cellSize.x + spacing.x;
    // The last column needs no gap after it, hence the extra spacing in the width: 320 with cells
    // of 100 and gaps of 10 gives 330 / 110 = 3. The small term keeps a result such as 2.99999
    // from being floored to 2.
    int fit = step > 0 ? static_cast<int>(std::floor((width + spacing.x) / step + 1e-4f)) : 1;
    return std::max(1, fit);
}

Vector2 GridLayoutGroup::PreferredSize() const {
    const std::vector<RectTransform*>& children = LayoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0)
        return {};
    // With fewer children than columns the block shrinks to the cells in use, so alignment and
    // fitting ignore empty columns.
    int cols = std::min(Columns(n), n);
    int rows = (n + cols - 1) / cols;
    float w = cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
    float h = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return {w + padding.horizontal(), h + padding.vertical()};
}

void GridLayoutGroup::Arrange() {
    const std::vector<RectTransform*>& children = LayoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0)
        return;
    int cols = std::min(Columns(n), n);
    int rows = (n + cols - 1) / cols;
    Vector2 content{cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    Vector2 origin = AlignedOrigin(content);
    for (int i = 0; i < n; ++i) {
        RectTransform* child = children[static_cast<size_t>(i)];
        // Once the anchors coincide, sizeDelta is the full size. Both must be set before
        // PlaceChild, which reads the child's rect() to find its corner.
        child->anchorMin = child->anchorMax = {0.5f, 0.5f};
        child->sizeDelta = cellSize;
        int c = i % cols, r = i / cols;
        // Row 0 is the top one: two rows of 100 with a gap of 10 make 210, so row 0 sits 110 above
        // the origin and row 1 at 0.
        PlaceChild(*child, {origin.x + c * (cellSize.x + spacing.x),
                            origin.y + content.y - (r + 1) * cellSize.y - r * spacing.y});
    }
}

void ContentSizeFitter::Fit() {
    RectTransform* rt = GetComponent<RectTransform>();
    LayoutGroup* group = GetComponent<LayoutGroup>();
    if (!rt || !group)
        return;
    Vector2 preferred = group->PreferredSize();
    if (horizontalFit == FitMode::PreferredSize)
        rt->sizeDelta.x = preferred.x;
    if (verticalFit == FitMode::PreferredSize)
        rt->sizeDelta.y = preferred.y;
}

} // namespace hh
