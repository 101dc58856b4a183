/*
 * Checks that neighbour and wrecker states come out fresh when their memory is used again. One
 * template makes a state, changes it, destroys it through its base pointer, makes another of the
 * same type and hands that one to a check. Each case supplies two lambdas, one that changes fields
 * and one that compares the new state with its starting values.
 */
#include "neighbours/BringItemBackState.h"
#include "neighbours/ChaseState.h"
#include "neighbours/DizzyState.h"
#include "neighbours/MoveState.h"
#include "neighbours/WaitState.h"
#include "platform/core/Math.h"
#include "player/MainChar.h"
#include "wrecker/DesMoveState.h"
#include "wrecker/DesStealState.h"
#include "wrecker/DesWaitState.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using GameAssets::Scripts::NeightBors::DizzyState;

// A state is made, used (its fields changed), and replaced through its base, as a machine does;
// the next state of that kind takes the same memory and must start exactly as a new one.
template <class S, class Base, class Use, class Check> void ReplacedThenMadeAgain(Use use, Check check) {
    std::unique_ptr<Base> first = std::make_unique<S>();
    // Kept only to compare addresses; it is not followed after the state is gone.
    const void* at = first.get();
    // Any value but null will do to show a leftover. It points at no real object, so a destructor
    // that followed `owner` would crash here.
    first->owner = reinterpret_cast<decltype(first->owner)>(0x10);
    use(static_cast<S&>(*first));
    // The first state must be gone before the second is made, or its memory could not be taken
    // again.
    first.reset();
    std::unique_ptr<Base> again = std::make_unique<S>();
    // Without this match the checks below could pass on memory that never held the changed state.
    EXPECT_EQ(again.get(), at) << "the pooled memory is taken again";
    EXPECT_EQ(again->owner, nullptr);
    check(static_cast<S&>(*again));
}

// No component is zero, so a leftover differs from the default vector in all three.
const hh::Vector3 kFar{7, 8, 9};

TEST(StateReuse, ANeighbourStateMadeAgainStartsAsANewOne) {
    // The 9 differs from the three starting values below, so a field that kept it would show.
    ReplacedThenMadeAgain<WaitState, BaseState>([](WaitState& s) { s.mixTime = s.maxTime = s.timeWait = 9; },
                                                [](WaitState& s) {
                                                    EXPECT_EQ(s.mixTime, 0.5f);
                                                    EXPECT_EQ(s.maxTime, 2.5f);
                                                    EXPECT_EQ(s.timeWait, -1.0f);
                                                });
    ReplacedThenMadeAgain<MoveState, BaseState>(
        [](MoveState& s) {
            s.walkPoint = kFar;
            s.walkPointSet = true;
        },
        [](MoveState& s) {
            EXPECT_FALSE(s.walkPointSet); // a reused walk point would send him back where he was
            EXPECT_EQ(s.walkPoint, hh::Vector3{});
        });
    ReplacedThenMadeAgain<ChaseState, BaseState>([](ChaseState& s) { s._target = kFar; },
                                                 [](ChaseState& s) { EXPECT_EQ(s._target, hh::Vector3{}); });
    ReplacedThenMadeAgain<BringItemBackState, BaseState>([](BringItemBackState& s) { s.target = kFar; },
                                                         [](BringItemBackState& s) {
                                                             EXPECT_EQ(s.target, hh::Vector3{});
                                                             // The use step leaves `_ro` alone, so this shows
                                                             // only that a new state starts with null.
                                                             EXPECT_EQ(s._ro, nullptr);
                                                         });
    ReplacedThenMadeAgain<DizzyState, BaseState>([](DizzyState& s) { s._timeDizzy = 3; },
                                                 [](DizzyState& s) { EXPECT_EQ(s._timeDizzy, 0.0f); });
}

TEST(StateReuse, AWreckerStateMadeAgainStartsAsANewOne) {
    ReplacedThenMadeAgain<DesWaitState, DesBaseState>(
        [](DesWaitState& s) { s.mixTime = s.maxTime = s.timeWait = 9; },
        [](DesWaitState& s) {
            EXPECT_EQ(s.mixTime, 0.5f);
            EXPECT_EQ(s.maxTime, 2.5f);
            EXPECT_EQ(s.timeWait, -1.0f);
        });
    ReplacedThenMadeAgain<DesMoveState, DesBaseState>(
        [](DesMoveState& s) {
            s.walkPoint = kFar;
            s.walkPointSet = true;
        },
        [](DesMoveState& s) {
            EXPECT_FALSE(s.walkPointSet);
            EXPECT_EQ(s.walkPoint, hh::Vector3{});
        });
    // Nothing but `owner` is changed before the reuse; the check is that `mainChar` starts empty.
    ReplacedThenMadeAgain<DesStealState, DesBaseState>([](DesStealState&) {},
                                                       [](DesStealState& s) { EXPECT_FALSE(s.mainChar); });
}

} // namespace
