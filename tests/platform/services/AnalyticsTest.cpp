/*
 * Dependency checks are requested from the main thread, finish on a worker, and hand their results
 * to callbacks that wait in a queue until PumpMainThread runs them. The tests follow that order:
 * request, wait for the worker, pump, then read the collection flag and the count of enable calls.
 * All of this state is static, so the fixture resets it on both sides of each test.
 */
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace hh {
namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { Analytics::ResetForTests(); }
    void TearDown() override { Analytics::ResetForTests(); }
};

TEST_F(AnalyticsTest, CheckDependencies_CallbackRunsOnlyInPumpOnMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> calledOn;
    Analytics::CheckDependenciesAsync([&](bool available) {
        EXPECT_TRUE(available);
        calledOn.push_back(std::this_thread::get_id());
        Analytics::SetCollectionEnabled(true);
    });
    // The worker is done: still nothing may run before the pump.
    Analytics::WaitForChecksForTests();
    EXPECT_TRUE(calledOn.empty());
    EXPECT_FALSE(Analytics::CollectionEnabled());

    EXPECT_EQ(Analytics::PumpMainThread(), 1);
    EXPECT_EQ(calledOn, std::vector<std::thread::id>{mainThread});
    EXPECT_TRUE(Analytics::CollectionEnabled());
    EXPECT_EQ(Analytics::EnableCount(), 1);
    EXPECT_EQ(Analytics::PumpMainThread(), 0); // delivered once only
}

TEST_F(AnalyticsTest, CheckDependencies_ReportsStatusForEveryRequest) {
    Analytics::SetDependenciesAvailableForTests(false);
    std::vector<bool> results;
    // Five requests are queued before one pump, which shows that pending checks are not merged
    // into one.
    for (int i = 0; i < 5; ++i)
        Analytics::CheckDependenciesAsync([&](bool available) {
            results.push_back(available);
            // The game enables collection whatever the status.
            Analytics::SetCollectionEnabled(true);
        });
    Analytics::WaitForChecksForTests();
    EXPECT_EQ(Analytics::PumpMainThread(), 5);
    EXPECT_EQ(results, std::vector<bool>(5, false));
    // The count follows the calls, not the changes: four of the five find collection already on
    // and still count.
    EXPECT_EQ(Analytics::EnableCount(), 5);
}

TEST_F(AnalyticsTest, ResetForTests_DropsUndeliveredCallbacks) {
    bool called = false;
    // There is no wait here, so the reset has to cope with a check that may still be running. The
    // callback refers to a local variable and must not outlive the test.
    Analytics::CheckDependenciesAsync([&](bool) { called = true; });
    Analytics::SetCollectionEnabled(true);
    Analytics::ResetForTests();
    EXPECT_EQ(Analytics::PumpMainThread(), 0);
    EXPECT_FALSE(called);
    EXPECT_FALSE(Analytics::CollectionEnabled());
    EXPECT_EQ(Analytics::EnableCount(), 0);
}

} // namespace
} // namespace hh
