#include "platform/services/Haptics.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

TEST(Haptics, Play_RecordsInOrderAndFeedsBackend) {
    Haptics::ClearRecorded();
    std::vector<HapticPulse> felt;
    Haptics::SetBackend([&](HapticPulse p) { felt.push_back(p); });
    const std::vector<HapticPulse> played = {HapticPulse::Medium, HapticPulse::Light, HapticPulse::Heavy,
                                             HapticPulse::Success, HapticPulse::Medium};
    for (HapticPulse p : played)
        Haptics::Play(p);
    EXPECT_EQ(Haptics::Recorded(), played);
    EXPECT_EQ(felt, played);

    // Without a backend (headless) pulses are still recorded.
    Haptics::SetBackend(nullptr);
    Haptics::ClearRecorded();
    Haptics::Play(HapticPulse::Heavy);
    EXPECT_EQ(Haptics::Recorded(), std::vector<HapticPulse>{HapticPulse::Heavy});
    EXPECT_EQ(felt.size(), played.size());
    Haptics::ClearRecorded();
    EXPECT_TRUE(Haptics::Recorded().empty());
}

} // namespace
} // namespace hh
