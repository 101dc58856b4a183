// Numbers that size lists, loops and bakes are refused at load beyond what any level needs,
// instead of overflowing, exhausting memory or hanging the game later.
#include "flow/GameSetup.h"
#include "flow/GameTestEnv.h"
#include "platform/core/Component.h"
#include "platform/data/TypeRegistry.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(DataBounds, OutlandishCountsAndSizesAreRefusedWhereTheyAreWritten) {
    hh::test::GameTestEnv env;
    GameSetup::RegisterAllTypes();
    hh::test::TestWorld tw;
    struct Case {
        const char* json;
        const char* error;
    };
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
        // Each particle of a pop or a confetti burst is made in one frame.
        {R"({"components": [{"type": "SlotPop", "count": 2147483647}]})",
         "/components/0/count: must be from 0 to 1000"},
        {R"({"components": [{"type": "SlotPop", "count": -1}]})",
         "/components/0/count: must be from 0 to 1000"},
        {R"({"components": [{"type": "WinConfetti", "count": 2147483647}]})",
         "/components/0/count: must be from 0 to 1000"},
        {R"({"components": [{"type": "WinConfetti", "count": -5}]})",
         "/components/0/count: must be from 0 to 1000"},
        // An integer wider than its field is refused, not wrapped into range (2^32 + 5 would read 5).
        {R"({"components": [{"type": "SlotPop", "count": 4294967301}]})",
         "/components/0/count: is too large for a 32-bit integer"},
        {R"({"components": [{"type": "SlotPop", "count": 18446744073709551615}]})",
         "/components/0/count: is too large for a 32-bit integer"},
        // Beyond a float's range a number would become infinity.
        {R"({"components": [{"type": "NavMeshAgent", "speed": 1e39}]})",
         "/components/0/speed: is beyond the range of a number (1e+39)"},
        {R"({"components": [{"type": "ParticleSystem", "gravity": -1e39}]})",
         "/components/0/gravity: is beyond the range of a number (-1e+39)"},
        {R"({"components": [{"type": "ParticleSystem", "startSpeed": [1, 1e39]}]})",
         "/components/0/startSpeed/1: is beyond the range of a number (1e+39)"},
        {R"({"components": [{"type": "BoxCollider", "center": [0, 1e39, 0]}]})",
         "/components/0/center/1: is beyond the range of a number (1e+39)"},
        // Finite but absurd: the thief would leave the world in one step.
        {R"({"components": [{"type": "MainChar", "m_MoveSpeed": 1e30}]})",
         "/components/0/m_MoveSpeed: must be from 0 to 100"},
        {R"({"components": [{"type": "NavMeshAgent", "angularSpeed": -1}]})",
         "/components/0/angularSpeed: must be from 0 to 100000"},
        {R"({"components": [{"type": "UIFade"}, {"type": "Button", "onClick": [{"ref": "",
            "component": "UIFade", "method": "OnFadeWithTime", "arg": 1e39}]}]})",
         "/components/1/onClick/0/arg: is beyond the range of a number (1e+39)"},
        {R"({"components": [{"type": "Image", "color": [1, 1e39, 1, 1]}]})",
         "/components/0/color/1: is beyond the range of a number (1e+39)"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors = tw.Errors(c.json);
        ASSERT_FALSE(errors.empty()) << c.json;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << c.json << "\n got: " << errors[0];
    }
    // The shipped neighbour's cone and the pools' sizes are well inside.
    EXPECT_TRUE(tw.Errors(R"({"components": [{"type": "MFieldOfView", "m_rayCount": 28},
        {"type": "ParticleSystem", "maxParticles": 1000, "bursts": [{"time": 0, "count": 120}]}]})")
                    .empty());
}

// The cone's constructor leaves these zero for level data to fill, and data must give at least a
// ray and a degree: the range refuses the zero, which only an unset cone holds.
bool LeftForData(const std::string& field) {
    return field == "MFieldOfView.m_rayCount" || field == "MFieldOfView.m_radius";
}

// Every number a designer sets has a range declared where its field is registered, and the
// default the code gives it lies inside: data can only move it within what the game survives.
TEST(DataBounds, EveryDesignerNumberHasARangeThatHoldsItsDefault) {
    hh::test::GameTestEnv env;
    GameSetup::RegisterAllTypes();
    std::vector<std::string> unranged, defaultsOutside;
    for (const hh::TypeInfo* t : hh::TypeRegistry::Get().Types()) {
        const void* defaults = t->recordDefaults.get();
        if (t->prototype && t->downcast)
            defaults = t->downcast(*t->prototype);
        for (const hh::FieldInfo& f : t->fields) {
            if (!f.numeric)
                continue;
            if (!f.ranged)
                unranged.push_back(t->name + "." + f.name + " (" + f.typeName + ")");
            else if (defaults && !f.inRange(defaults) && !LeftForData(t->name + "." + f.name))
                defaultsOutside.push_back(t->name + "." + f.name);
        }
    }
    auto list = [](const std::vector<std::string>& v) {
        std::string out;
        for (const std::string& s : v)
            out += "\n  " + s;
        return out;
    };
    EXPECT_TRUE(unranged.empty()) << "numbers without a range:" << list(unranged);
    EXPECT_TRUE(defaultsOutside.empty()) << "defaults outside their range:" << list(defaultsOutside);
}

} // namespace
