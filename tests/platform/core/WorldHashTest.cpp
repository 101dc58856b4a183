/*
 * Checks that the digest of a world changes when its state does, and stays the same for
 * differences too small or too formal to matter. Digests builds two equal worlds, alters the
 * second through a callback and returns both digests, so each table row needs just the change and
 * the expected verdict. The last test feeds StateHash directly with values that do not fit a
 * rounding grid.
 */
#include "platform/core/WorldHash.h"

#include "platform/core/Random.h"
#include "platform/core/StateHash.h"
#include "support/TestWorld.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace hh {
namespace {

// Two worlds built and stepped alike, one of them changed by `change` before the digest.
std::pair<std::string, std::string> Digests(const std::function<void(World&)>& change) {
    auto build = [](test::TestWorld& tw) {
        GameObject* a = tw->CreateGameObject("A");
        a->transform().SetPosition({1.5f, 0, -2});
        GameObject* b = tw->CreateGameObject("B", &a->transform());
        b->transform().SetLocalPosition({0, 1, 0});
        // Both worlds run the same three frames before the change, so the comparison starts from
        // stepped state and not from a fresh world.
        tw.Step(3);
    };
    test::TestWorld first, second;
    build(first);
    build(second);
    change(second.world());
    return {WorldHash(first.world()), WorldHash(second.world())};
}

TEST(WorldHash, TellsStatesApartToItsPrecisionAndNoFurther) {
    struct Case {
        const char* what;
        std::function<void(World&)> change;
        bool differs;
    };
    const Case cases[] = {
        {"nothing", [](World&) {}, false},
        {"a child moved a millimetre",
         [](World& w) {
             w.FindByPath("A/B")->transform().SetLocalPosition({0, 1.001f, 0});
         },
         true},
        {"a float's last bits",
         [](World& w) {
             // The next float above 1.5 is about 0.00000012 away, far below the millimetre that
             // the row above must detect.
             GameObject* a = w.Find("A");
             a->transform().SetPosition({std::nextafter(1.5f, 2.0f), 0, -2});
         },
         false},
        {"a turn", [](World& w) { w.Find("A")->transform().SetLocalRotation(Quaternion::Euler(0, 10, 0)); },
         true},
        {"the same turn written the other way round",
         [](World& w) {
             // A quaternion and its negation describe the same rotation, so flipping all four
             // signs must not alter the digest.
             Quaternion q = w.Find("A")->transform().localRotation();
             w.Find("A")->transform().SetLocalRotation({-q.x, -q.y, -q.z, -q.w});
         },
         false},
        {"an object switched off", [](World& w) { w.FindByPath("A/B")->SetActive(false); }, true},
        {"one random number drawn", [](World& w) { w.random().NextU32(); }, true},
        {"one frame more", [](World& w) { w.Tick(1.0f / 60.0f); }, true},
    };
    for (const Case& c : cases) {
        auto [a, b] = Digests(c.change);
        EXPECT_EQ(a.size(), 16u);
        EXPECT_EQ(a != b, c.differs) << c.what;
    }
}

TEST(StateHash, KeepsNanAndHugeValuesOffTheGrid) {
    // C++ gives no defined result for converting NaN or 1e30 to a 64-bit integer, so neither can
    // simply be rounded like a normal number. The three digests must differ pairwise.
    StateHash nan, big, zero;
    nan.Add(std::nan(""));
    big.Add(1e30);
    zero.Add(0.0);
    EXPECT_NE(nan.value(), zero.value());
    EXPECT_NE(big.value(), zero.value());
    EXPECT_NE(big.value(), nan.value());
}

} // namespace
} // namespace hh
