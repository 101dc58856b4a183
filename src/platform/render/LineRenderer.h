#pragma once

#include "platform/render/Renderer.h"

#include <vector>

namespace hh {

// A polyline drawn as a camera-facing strip (the stun-gun beam). Points are world positions,
// or local to the object when `useWorldSpace` is false.
class LineRenderer final : public Renderer {
public:
    const char* TypeName() const override { return "LineRenderer"; }

    std::vector<Vector3> positions; // the points as data sets them
    float startWidth = 1.0f;        // metres, at the first point
    float endWidth = 1.0f;          // metres, at the last point
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false; // joins the last point back to the first

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with points at the origin or cuts the tail.
    void set_positionCount(int count);
    // An index outside [0, positionCount) changes nothing and is logged.
    void SetPosition(int index, Vector3 position);
    // The origin for an index outside [0, positionCount).
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }

    // The width and colour at `t` along the line (0 first point, 1 last), linear between ends.
    float WidthAt(float t) const { return Mathf::Lerp(startWidth, endWidth, t); }
    Color ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }
    // The points in world space, whatever `useWorldSpace` says.
    Vector3 WorldPosition(int index) const;

    Aabb bounds() const override;
};

} // namespace hh
