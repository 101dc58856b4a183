#include "platform/tween/TweenSystem.h"

#include "platform/core/World.h"
#include "platform/tween/Tween.h"

#include <algorithm>

namespace hh {

namespace {
// Frame times are summed in floats: a 0.3 s tween at 60 fps must end on frame 18, not 19.
constexpr double kTimeSlack = 1e-6;
} // namespace

TweenSystem& TweenSystem::Of(World& world) {
    if (TweenSystem* s = world.GetModule<TweenSystem>())
        return *s;
    return world.AddModule<TweenSystem>();
}

void TweenSystem::Add(std::shared_ptr<TweenState> tween) {
    m_tweens.push_back(std::move(tween));
}

void TweenSystem::AfterRoutines(World& world, float) {
    Update(world);
}

void TweenSystem::Update(World& world) {
    const double now = world.time().time;
    const double unscaledNow = world.time().unscaledTime;
    // Only the tweens that exist now: completion actions may add more, which wait a frame.
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenState> t = m_tweens[i];
        if (t->done)
            continue;
        if (!t->target) {
            t->done = true; // its object is gone: end without a word or a completion action
            continue;
        }
        double elapsed =
            t->unscaled ? unscaledNow - t->createdAtUnscaled - t->delay : now - t->createdAt - t->delay;
        if (elapsed + kTimeSlack < 0.0)
            continue;
        if (!t->started) {
            t->Capture();
            t->started = true;
        }
        float progress = 1.0f;
        if (t->duration > 0.0f && elapsed + kTimeSlack < t->duration)
            progress = static_cast<float>(std::max(0.0, elapsed) / t->duration);
        t->Apply(t->Shape(progress));
        if (progress >= 1.0f) {
            t->done = true;
            if (t->onComplete) {
                auto action = std::move(t->onComplete);
                action();
            }
        }
    }
    m_tweens.erase(std::remove_if(m_tweens.begin(), m_tweens.end(),
                                  [](const std::shared_ptr<TweenState>& t) { return t->done; }),
                   m_tweens.end());
}

} // namespace hh
