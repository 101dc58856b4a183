#include "platform/core/FramePacer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace hh {
namespace {

// Frames run per refresh for a display whose refreshes come `interval` seconds apart, with a
// jitter pattern added.
std::vector<int> Pace(double interval, int refreshes, std::vector<double> jitter = {0}) {
    FramePacer pacer(1.0 / 60.0, 4);
    std::vector<int> out;
    for (int i = 0; i < refreshes; ++i)
        out.push_back(pacer.Advance(interval + jitter[static_cast<size_t>(i) % jitter.size()]));
    return out;
}

TEST(FramePacer, RunsWholeFramesThatKeepUpWithTheDisplay) {
    // 60 Hz with a couple of milliseconds of jitter: exactly one frame per refresh.
    std::vector<int> sixty = Pace(1.0 / 60.0, 600, {0.002, -0.002, 0.0015, -0.0015, 0.003, -0.003});
    EXPECT_EQ(std::count(sixty.begin(), sixty.end(), 1), 600);
    // 144 Hz: frames on some refreshes only, never two at once, keeping time.
    std::vector<int> fast = Pace(1.0 / 144.0, 1440);
    EXPECT_EQ(*std::max_element(fast.begin(), fast.end()), 1);
    EXPECT_NEAR(std::accumulate(fast.begin(), fast.end(), 0), 600, 1);
    // 30 Hz: two frames per refresh.
    std::vector<int> slow = Pace(1.0 / 30.0, 300);
    EXPECT_EQ(std::count(slow.begin() + 1, slow.end(), 2), 299);
}

TEST(FramePacer, AStallRunsAFewFramesAndDropsTheRest) {
    FramePacer pacer(1.0 / 60.0, 4);
    EXPECT_EQ(pacer.Advance(0), 1) << "the first refresh runs a frame";
    EXPECT_EQ(pacer.Advance(2.0), 4);
    EXPECT_EQ(pacer.Advance(1.0 / 60.0), 1) << "the stall is not made up afterwards";
    EXPECT_EQ(pacer.Advance(-5), 0) << "a clock that goes back runs nothing";
    EXPECT_GT(pacer.untilNext(), 0.0);
}

} // namespace
} // namespace hh
