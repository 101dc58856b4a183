// Numbers that size lists, loops and bakes are refused at load beyond what any level needs,
// instead of overflowing, exhausting memory or hanging the game later.
#include "flow/GameSetup.h"
#include "flow/GameTestEnv.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// Each case loads a fragment with one number out of range and expects the first error to name the
// field's JSON path and its allowed range. A last fragment with ordinary numbers must load without
// errors, so the limits are not too tight either.
TEST(DataBounds, OutlandishCountsAndSizesAreRefusedWhereTheyAreWritten) {
    hh::test::GameTestEnv env;
    // The fragments name component types, so these are registered before any fragment is read.
    GameSetup::RegisterAllTypes();
    hh::test::TestWorld tw;
    struct Case {
        const char* json;
        const char* error;
    };
    // 2147483647 is the largest signed 32-bit value, where adding one would overflow. 5000000 is
    // far from overflowing, so it shows that the limit is a true cap, and 0 tests the lower end.
    // Indices in the paths count from 0: the first object of the first pool is
    // typesOfPool/0/ListObject/0.
    const Case cases[] = {
        {R"({"components": [{"type": "MFieldOfView", "m_rayCount": 2147483647}]})",
         "/components/0/m_rayCount: must be from 1 to 1000"},
        {R"({"components": [{"type": "MFieldOfView", "m_rayCount": 5000000}]})",
         "/components/0/m_rayCount: must be from 1 to 1000"},
        {R"({"components": [{"type": "MFieldOfView", "m_rayCount": 0}]})",
         "/components/0/m_rayCount: must be from 1 to 1000"},
        {R"({"components": [{"type": "ParticleSystem", "maxParticles": 2147483647}]})",
         "/components/0/maxParticles: must be from 0 to 10000"},
        {R"({"components": [{"type": "ParticleSystem", "bursts": [{"time": 0, "count": 2147483647}]}]})",
         "/components/0/bursts/0/count: must be from 0 to 10000"},
        {R"({"components": [{"type": "PoolManager", "typesOfPool": [{"Name": "fx",
            "ListObject": [{"Name": "dust", "Total": 2147483647}]}]}]})",
         "/components/0/typesOfPool/0/ListObject/0/Total: must be from 0 to 1000"},
        {R"({"components": [{"type": "BoxCollider", "size": [10000000, 1, 10000000]}]})",
         "/components/0/size: must be from 0 to 500"},
        {R"({"scale": [10000000, 1, 10000000]})", "/scale: must be from -1000 to 1000"},
        {R"({"position": [1e30, 0, 0]})", "/position: must be from -100000 to 100000"},
        {R"({"components": [{"type": "GameArea", "numberOfTree": 2147483647}]})",
         "/components/0/numberOfTree: must be from 0 to 1000"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors = tw.Errors(c.json);
        // Stops the test on an empty list, since errors[0] below would then read past its end.
        ASSERT_FALSE(errors.empty()) << c.json;
        // A substring match, so the message may carry other text around the path and range.
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << c.json << "\n got: " << errors[0];
    }
    // The shipped neighbour's cone and the pools' sizes are well inside.
    EXPECT_TRUE(tw.Errors(R"({"components": [{"type": "MFieldOfView", "m_rayCount": 28},
        {"type": "ParticleSystem", "maxParticles": 1000, "bursts": [{"time": 0, "count": 120}]}]})")
                    .empty());
}

} // namespace
