#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/Text.h"

#include <vector>

namespace hh {

class RectTransform;

// Places the active children of its object inside the object's rectangle, so that a panel of
// any number of entries needs no code to place each one. Children keep their own sizes (a grid
// gives each its cell size); the block of children is aligned inside the padded rectangle by
// childAlignment. The world's UiSystem (which must be there when the group is enabled) runs
// every group when a frame begins and before drawing, innermost first, so a group sees the
// final sizes of children that are groups themselves. Units are canvas units.
class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void OnEnable() override;
    void OnDisable() override;

    // Padding plus the block of children; nothing at all when no child is active.
    virtual Vector2 PreferredSize() const = 0;
    // Moves (and for a grid sizes) the children.
    virtual void Arrange() = 0;

protected:
    // Active children that have a rectangle, in hierarchy order (a list kept for reuse, so a
    // frame's layout does not allocate).
    const std::vector<RectTransform*>& LayoutChildren() const;
    // Puts a child's rectangle with its lower-left corner at `min` in this object's local space.
    static void PlaceChild(RectTransform& child, Vector2 min);
    // The offset of a block of `content` size inside the padded rectangle, lower-left corner.
    Vector2 AlignedOrigin(Vector2 content) const;

private:
    mutable std::vector<RectTransform*> m_children;
};

// One row (horizontal) or one column (vertical, first child on top).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;

    Vector2 PreferredSize() const override;
    void Arrange() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}

private:
    Vector2 ContentSize(const std::vector<RectTransform*>& children) const;
    bool m_vertical;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    const char* TypeName() const override { return "HorizontalLayoutGroup"; }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    const char* TypeName() const override { return "VerticalLayoutGroup"; }
};

// Cells of cellSize filled left to right, then top to bottom. The column count is fixed
// (FixedColumnCount), follows from a fixed row count (FixedRowCount), or is as many as fit the
// padded width (Flexible, at least one).
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    const char* TypeName() const override { return "GridLayoutGroup"; }

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    Vector2 PreferredSize() const override;
    void Arrange() override;
    // Columns for `count` children.
    int Columns(int count) const;
};

// Sizes its own rectangle to the preferred size of the layout group on the same object, on
// each axis that is set to PreferredSize (the rectangle's anchors should coincide on that axis).
class ContentSizeFitter final : public Behaviour {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    const char* TypeName() const override { return "ContentSizeFitter"; }

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();
};

} // namespace hh
