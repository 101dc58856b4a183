#include "AllocationCounter.h"
#include "ui/PlaySceneWorld.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A shipped level as the benchmark plays it: PLAY once the loading page is done, then a finger
// held down and dragged up, so the thief runs and the neighbours look about and patrol.
class SteadyFrame : public ::testing::TestWithParam<int> {};

// The program's own log writes to a file it keeps open; a test's capture would allocate.
struct QuietLog : hh::LogSink {
    void Write(std::string_view) override {}
};

TEST_P(SteadyFrame, AStretchOfPlayAllocatesNothing) {
    hudtest::PlaySceneWorld game(GetParam(), {1080, 1920});
    ASSERT_TRUE(game.loaded);
    auto script = hh::TouchScript::Parse(
        "3.6 click UIManager/UIStart/ButtonStart\n4.0 down 540 700\n4.1 move 560 860\n");
    ASSERT_TRUE(script);
    hh::TouchScript touches = std::move(script).value();
    game.world->AddInputSource(&touches);
    QuietLog quiet;
    hh::LogSink* previous = hh::Log::SetSink(&quiet);
    // Past the pages and what the first moments of play make once (routines, the first copy of
    // each effect, the first chase's marker).
    for (int i = 0; i < 600; ++i)
        game.world->Tick(1.0f / 60.0f);
    // HH_ALLOC_TRACE=N prints the stacks of the first N allocations counted below.
    if (const char* trace = std::getenv("HH_ALLOC_TRACE"))
        TraceAllocations(std::atoi(trace));
    // Frame by frame, so a failure says when it allocated.
    std::vector<int> allocatingFrames;
    uint64_t total = 0;
    for (int i = 0; i < 300; ++i) {
        StartCountingAllocations();
        game.world->Tick(1.0f / 60.0f);
        const uint64_t n = StopCountingAllocations();
        if (n > 0)
            allocatingFrames.push_back(i);
        total += n;
    }
    TraceAllocations(0);
    hh::Log::SetSink(previous);
    EXPECT_EQ(total, 0u) << allocatingFrames.size() << " frames allocated, the first "
                         << (allocatingFrames.empty() ? -1 : allocatingFrames.front());
}

// The first level, the first with a camera and the heaviest (four houses). HH_ALLOC_TRACE=N
// names what allocates.
INSTANTIATE_TEST_SUITE_P(Levels, SteadyFrame, ::testing::Values(1, 5, 18),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "Level" + std::to_string(p.param);
                         });

} // namespace
