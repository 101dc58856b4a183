/*
 * Checks that Haptics logs the pulses played, in order, and hands them to a backend when one is
 * set. The log and the backend are static and outlast a test, so the tests clear the first and set
 * the second before they play anything. A second test plays far more pulses than the log keeps, to
 * check its bounds.
 */
#include "platform/services/Haptics.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

TEST(Haptics, Play_RecordsInOrderAndFeedsBackend) {
    Haptics::ClearRecorded();
    std::vector<HapticPulse> felt;
    // The backend refers to the local `felt`, so it must be replaced before the test returns.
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

namespace hh {
namespace {

TEST(Haptics, ALongGameKeepsTheLatestPulsesOnly) {
    Haptics::ClearRecorded();
    Haptics::SetBackend(nullptr);
    // Even steps play Heavy and odd ones Light. The last step is 99999, so a Light comes right
    // before the final Success.
    for (int i = 0; i < 100000; ++i)
        Haptics::Play(i % 2 ? HapticPulse::Light : HapticPulse::Heavy);
    Haptics::Play(HapticPulse::Success);
    const std::vector<HapticPulse>& kept = Haptics::Recorded();
    // The range up to twice kKeptPulses allows old pulses to be dropped in batches rather than on
    // each call.
    EXPECT_GE(kept.size(), Haptics::kKeptPulses);
    EXPECT_LE(kept.size(), 2 * Haptics::kKeptPulses);
    EXPECT_EQ(kept.back(), HapticPulse::Success);
    EXPECT_EQ(kept[kept.size() - 2], HapticPulse::Light) << "in order up to the last";
    Haptics::ClearRecorded();
}

} // namespace
} // namespace hh
