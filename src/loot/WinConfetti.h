#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace hh {
class ParticleSystem;
}

// Throws confetti over the home once, the moment the level is won.
class WinConfetti : public hh::Behaviour {
public:
    const char* TypeName() const override { return "WinConfetti"; }

    std::vector<hh::Ref<hh::ParticleSystem>> bursts; // one per colour pair, all played at the win
    int count = 60;                                  // particles from each

    void LateUpdate() override;
    bool thrown() const { return m_thrown; }

private:
    bool m_thrown = false;
};
