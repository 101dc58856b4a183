#pragma once

#include "platform/core/WorldModule.h"

#include <memory>
#include <vector>

namespace hh {

class TweenState;

// Advances every tween of a world once per frame, after routines and before LateUpdate.
class TweenSystem final : public WorldModule {
public:
    // The world's system, added on first use.
    static TweenSystem& Of(World& world);

    void Add(std::shared_ptr<TweenState> tween);
    // Advances all tweens to the world's current game time. Tweens made while this runs (in a
    // completion action) take their first step on the next update.
    void Update(World& world);
    size_t activeCount() const { return m_tweens.size(); }

    void AfterRoutines(World& world, float dt) override;

private:
    std::vector<std::shared_ptr<TweenState>> m_tweens;
};

} // namespace hh
