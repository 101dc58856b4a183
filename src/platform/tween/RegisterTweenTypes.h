#pragma once

namespace hh {

// Makes Ease names and AnimationCurve (with its Keyframes) readable from data. Call once at start-up.
void RegisterTweenTypes();

} // namespace hh
