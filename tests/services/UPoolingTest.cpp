/*
 * Checks the pool that lends out copies of templates and queues the ones given back, the longest
 * waiting first out. Many calls go through USpawner, which takes an index into the pool's template
 * list and gives a copy back after a delay; the tests compare pointers to tell a reused copy from
 * a new one. A waiting copy is inactive, and queues are looked up by the copy's name, here "Dust".
 * SetUp spawns the pool before USpawner is asked for anything.
 */
#include "services/UPooling.h"

#include "player/CoreLoopWorld.h"
#include "services/USpawner.h"

#include <algorithm>
#include <vector>

namespace coreloop {
namespace {

using Utilities::UPooling;
using Utilities::USpawner;

class UPoolingTest : public CoreLoopWorld {
protected:
    void SetUp() override {
        CoreLoopWorld::SetUp();
        // Index 4 holds the one template; the null slots below it stand for effects that are not
        // set.
        pool = tw->Spawn(R"({"name": "Pool", "components": [{"type": "UPooling",
                   "templates": [null, null, null, null, {"prefab": "effects/dust"}]}]})")
                   ->GetComponent<UPooling>();
    }
    UPooling* pool = nullptr;
};

TEST_F(UPoolingTest, CopiesComeBackAfterTheirDelayAndAreReusedInOrder) {
    hh::GameObject* a = USpawner::CreateSpawner({1, 0, 0}, nullptr, 4, false);
    hh::GameObject* b = USpawner::CreateSpawner({2, 0, 0}, nullptr, 4, false);
    hh::GameObject* c = USpawner::CreateSpawner({3, 0, 0}, nullptr, 4, false);
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a != b && b != c && a != c);
    EXPECT_EQ(a->name(), "Dust");
    USpawner::DestroySpawner(b, 2);
    // a was made first but comes back last, so the queue's order follows the return, not the
    // creation.
    USpawner::DestroySpawner(a, 2.5f);
    tw->StepSeconds(1.9);
    EXPECT_TRUE(b->activeSelf());
    tw->StepSeconds(0.2);
    EXPECT_FALSE(b->activeSelf());
    tw->StepSeconds(0.5);
    // c is still out, so two of the three wait.
    EXPECT_EQ(pool->waitingCount("Dust"), 2u);

    hh::GameObject* d = USpawner::CreateSpawner({7, 0, 7}, nullptr, 4, false);
    EXPECT_EQ(d, b); // the first one given back
    EXPECT_TRUE(d->activeSelf());
    EXPECT_EQ(d->transform().position(), (hh::Vector3{7, 0, 7}));
}

TEST_F(UPoolingTest, TakingAndGivingBackInTurnKeepsTheOrderPastTheQueuesFirstRoom) {
    // More copies than the queue first has room for, given back and taken in turn, so that the
    // queue both closes the gap of taken copies and grows: first given back, first taken.
    std::vector<hh::GameObject*> copies;
    for (int i = 0; i < 12; ++i)
        copies.push_back(USpawner::CreateSpawner({0, 0, 0}, nullptr, 4, false));
    for (int i = 0; i < 5; ++i)
        pool->ReturnObject(copies[static_cast<size_t>(i)]);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(USpawner::CreateSpawner({0, 0, 0}, nullptr, 4, false), copies[static_cast<size_t>(i)]);
    for (int i = 5; i < 12; ++i)
        pool->ReturnObject(copies[static_cast<size_t>(i)]);
    // Of the five returned first, three were taken, leaving copies 3 and 4; the seven more make
    // nine, in the order 3 to 11.
    EXPECT_EQ(pool->waitingCount("Dust"), 9u);
    for (int i = 3; i < 12; ++i)
        EXPECT_EQ(USpawner::CreateSpawner({0, 0, 0}, nullptr, 4, false), copies[static_cast<size_t>(i)])
            << "copy " << i;
    EXPECT_EQ(pool->waitingCount("Dust"), 0u);
    // Empty again: the next one is new.
    hh::GameObject* fresh = USpawner::CreateSpawner({0, 0, 0}, nullptr, 4, false);
    EXPECT_EQ(std::find(copies.begin(), copies.end(), fresh), copies.end());
}

TEST_F(UPoolingTest, WarmUpCopiesWaitInTheirQueueAndAreTheFirstHandedOut) {
    UPooling* warm = tw->Spawn(R"({"name": "WarmPool", "components": [{"type": "UPooling",
                   "templates": [null, null, null, null, {"prefab": "effects/dust"}],
                   "warmUp": [{"index": 4, "count": 2}, {"index": 3, "count": 5}, {"index": 9, "count": 5}]}]})")
                         ->GetComponent<UPooling>();
    // The frame lets the warm-up run before the queue is read.
    tw->Step();
    // An index with no template, or outside the list, makes nothing.
    EXPECT_EQ(warm->waitingCount("Dust"), 2u);
    // Asked of this pool directly, since the fixture's pool is in the world too.
    hh::GameObject* first = warm->GetObject(*warm->templates[4], nullptr);
    hh::GameObject* second = warm->GetObject(*warm->templates[4], nullptr);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->activeSelf() && second->activeSelf());
    EXPECT_EQ(first->name(), "Dust");
    EXPECT_EQ(warm->waitingCount("Dust"), 0u);
}

TEST_F(UPoolingTest, ZeroDelayIsBackNextFrameAndReuseKeepsTheOldParent) {
    hh::GameObject* canvas = tw->Spawn(R"({"name": "Canvas"})");
    hh::GameObject* other = tw->Spawn(R"({"name": "Other"})");
    hh::GameObject* a = USpawner::CreateSpawner({0, 0, 0}, &canvas->transform(), 4, true);
    USpawner::DestroySpawner(a, 0);
    tw->Step();
    EXPECT_FALSE(a->activeSelf());
    // A reused copy stays under canvas although other is passed; the position is still applied,
    // and with the last argument true it is local to the parent.
    hh::GameObject* again = USpawner::CreateSpawner({1, 2, 3}, &other->transform(), 4, true);
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->transform().parent(), &canvas->transform());
    EXPECT_EQ(again->transform().localPosition(), (hh::Vector3{1, 2, 3}));
}

TEST_F(UPoolingTest, IndexOutsideTheListGivesNothing) {
    // The list has five entries, so 9 is past its end.
    EXPECT_EQ(USpawner::CreateSpawner({0, 0, 0}, nullptr, 9, false), nullptr);
    EXPECT_EQ(USpawner::CreateSpawner({0, 0, 0}, nullptr, 1, false), nullptr); // no beam template set
}

} // namespace
} // namespace coreloop
