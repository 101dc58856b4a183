#pragma once

#include <vector>

namespace hh {

// One point of a curve; tangents are slopes (value per unit of time).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A designer-drawn ease: cubic Hermite segments between keyframes sorted by time. Written in
// data as {"keys": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 1}]}.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) {}
    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An S-shaped curve with flat ends from (t0, v0) to (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Value at `time`; before the first key the first value, after the last the last value,
    // 0 for a curve with no keys.
    float Evaluate(float time) const;

    std::vector<Keyframe> keys;
};

} // namespace hh
