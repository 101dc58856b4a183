/*
 * Builds keyframe curves and evaluates them by finding the segment around a time and blending its
 * two keys with their facing tangents.
 */
#include "platform/tween/AnimationCurve.h"

#include <cstddef>

namespace hh {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope is then 0. The outer tangents stay 0 because
    // Evaluate never reads them.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty())
        return 0.0f;
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // Stops at the first key not before `time`; the end checks above guarantee one when keys are
    // sorted.
    std::size_t i = 1;
    while (i < keys.size() && keys[i].time < time)
        ++i;
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    float span = b.time - a.time;
    if (span <= 0.0f)
        return b.value;
    // With EaseInOut(0, 0, 1, 1), time 0.25 gives s = 0.25 and h01 = 0.15625, the result.
    float s = (time - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    // Hermite basis; tangents are scaled by the span because they are slopes per unit time.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace hh
