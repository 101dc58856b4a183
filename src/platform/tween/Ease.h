#pragma once

#include <string>

namespace hh {

// The shape of a tween's progress. Data names them as written here ("OutQuad"); tweens that
// name none use OutQuad.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1]: 0 at 0 and 1 at 1; the Back eases overshoot in between.
float EvaluateEase(Ease ease, float t);
const char* EaseName(Ease ease);
// False when `name` is no ease; `out` is then left alone.
bool EaseFromName(const std::string& name, Ease& out);

} // namespace hh
