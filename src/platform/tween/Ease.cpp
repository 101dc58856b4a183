/*
 * Maps linear progress to eased progress with one closed formula per ease, and translates eases to
 * and from their names. EvaluateEase keeps no state and does not clamp t, so callers supply the
 * range. Both name lookups search the same table, which keeps writing and reading of names in
 * step.
 */
#include "platform/tween/Ease.h"

#include "platform/core/Math.h"

#include <cmath>
#include <iterator>

namespace hh {

namespace {

struct EaseEntry {
    Ease ease;
    const char* name;
};

// Searched by value, so the order is free. An ease left out here would be named "?" and could not
// be found by name.
constexpr EaseEntry kEases[] = {
    {Ease::Linear, "Linear"},         {Ease::InSine, "InSine"},   {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},   {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},   {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"}, {Ease::InExpo, "InExpo"},   {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},   {Ease::InBack, "InBack"},   {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
};

// The usual overshoot of the Back eases (about 10 %).
constexpr float kBack = 1.70158f;

} // namespace

float EvaluateEase(Ease ease, float t) {
    const float pi = Mathf::PI;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * pi * 0.5f);
    case Ease::OutSine:
        return std::sin(t * pi * 0.5f);
    case Ease::InOutSine:
        return -0.5f * (std::cos(pi * t) - 1.0f);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return -t * (t - 2.0f);
    case Ease::InOutQuad:
        // The second half mirrors the first: 0.75 gives -1 + 2.5 * 0.75 = 0.875, which is 1 minus
        // the 0.125 at 0.25.
        return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f)
            return 4.0f * t * t * t;
        // Maps the second half to u in [-1, 0], so both branches meet at 0.5: 4 * 0.125 on one
        // side, 0.5 * -1 + 1 on the other.
        float u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart: {
        float u = t - 1.0f;
        return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
        if (t < 0.5f)
            return 8.0f * t * t * t * t;
        float u = t - 1.0f;
        return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InExpo:
        // The power never reaches 0 (at t = 0 it is 2^-10, about 0.001), so the start is set
        // outright. OutExpo does the same at its end.
        return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t <= 0.0f || t >= 1.0f)
            return t <= 0.0f ? 0.0f : 1.0f;
        return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                        : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InBack:
        // Dips below 0 before rising: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
        return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: {
        float u = t - 1.0f;
        return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
    }
    case Ease::InOutBack: {
        // Each half is scaled by 0.5, so a larger constant, about 2.59, keeps the overshoot near
        // 10 %.
        const float s = kBack * 1.525f;
        float u = 2.0f * t;
        if (u < 1.0f)
            return 0.5f * (u * u * ((s + 1.0f) * u - s));
        u -= 2.0f;
        return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

const char* EaseName(Ease ease) {
    for (const EaseEntry& e : kEases)
        if (e.ease == ease)
            return e.name;
    return "?";
}

bool EaseFromName(const std::string& name, Ease& out) {
    // The comparison is exact, including case: "outQuad" is not found.
    for (const EaseEntry& e : kEases)
        if (name == e.name) {
            out = e.ease;
            return true;
        }
    return false;
}

} // namespace hh
