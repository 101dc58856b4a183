// CPU particles stepped by the headless frame loop.
#include "platform/render/ParticleSystem.h"

#include "platform/render/RegisterRenderTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace hh {
namespace {

// The fields are pasted in after the type and a comma, so they must be a non-empty run of JSON
// members with no comma at the end. A failed spawn gives null, which the tests that use the
// pointer at length assert on first.
ParticleSystem* SpawnSystem(test::TestWorld& tw, const std::string& fields) {
    GameObject* go =
        tw.Spawn(R"({"name": "Fx", "components": [{"type": "ParticleSystem", )" + fields + "}]}");
    return go ? go->GetComponent<ParticleSystem>() : nullptr;
}

TEST(ParticleSystem, BurstAtStartIsGoneAfterItsLifetime) {
    RegisterRenderTypes();
    test::TestWorld tw(7);
    // With no rate, the burst is the only source of particles. A frame is a sixtieth of a second,
    // so after 59 frames the ten are just short of their lifetime of 1, and the sixtieth frame
    // ends both them and the cycle.
    ParticleSystem* ps = SpawnSystem(
        tw,
        R"("duration": 1, "looping": false, "rateOverTime": 0, "startLifetime": 1, "bursts": [{"time": 0, "count": 10}])");
    ASSERT_NE(ps, nullptr);
    EXPECT_TRUE(ps->isPlaying());
    tw.Step(59);
    EXPECT_EQ(ps->particleCount(), 10);
    tw.Step(1); // one second
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    tw.Step(60);
    EXPECT_EQ(ps->particleCount(), 0) << "a finished non-looping system does not burst again";
}

TEST(ParticleSystem, EmissionCountsFollowRateAndLoopingBursts) {
    RegisterRenderTypes();
    struct Case {
        const char* fields;
        int frames;
        int expected;
    };
    // Counts follow from 60 frames a second: 150 frames are 2.5 s, so 10/s gives 25. The burst
    // case runs 40 frames, about 0.67 s, with a cycle of 0.5 s: 3 at the start, 1 at 0.25 s and 3
    // more as the cycle comes round make 7. The last case would emit far more than its limit of
    // 50.
    const Case cases[] = {
        {R"("rateOverTime": 10, "startLifetime": 100)", 60, 10},
        {R"("rateOverTime": 10, "startLifetime": 100)", 150, 25},
        // Emitted particles age within the frame: at 10/s with 0.5 s lifetimes, five live.
        {R"("rateOverTime": 10, "startLifetime": 0.5)", 180, 5},
        {R"("rateOverTime": 0, "duration": 0.5, "startLifetime": 100, "bursts": [{"time": 0, "count": 3}, {"time": 0.25, "count": 1}])",
         40, 7},
        {R"("rateOverTime": 1000, "startLifetime": 100, "maxParticles": 50)", 60, 50},
    };
    for (const Case& c : cases) {
        test::TestWorld tw(3);
        ParticleSystem* ps = SpawnSystem(tw, c.fields);
        ASSERT_NE(ps, nullptr);
        tw.Step(c.frames);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.fields << " after " << c.frames << " frames";
    }
}

TEST(ParticleSystem, StopEndsEmissionAndPlayRestartsTheCycle) {
    RegisterRenderTypes();
    test::TestWorld tw(5);
    ParticleSystem* ps = SpawnSystem(
        tw,
        R"("playOnAwake": false, "rateOverTime": 10, "startLifetime": 0.5, "bursts": [{"time": 0, "count": 4}])");
    ASSERT_NE(ps, nullptr);
    tw.Step(10);
    EXPECT_EQ(ps->particleCount(), 0) << "not played yet";
    ps->Play();
    // One frame at 10/s is only a sixth of a particle, so the four are the burst alone.
    tw.Step(1);
    EXPECT_EQ(ps->particleCount(), 4);
    tw.Step(12);
    // Thirteen frames have run since Play, about 0.22 s, so the rate has added to the burst. The
    // count is taken here so that the checks below need only know that four of them are the
    // burst's.
    int before = ps->particleCount();
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), before) << "stopping leaves live particles";
    // That makes 31 frames since Play, just past half a second. Particles from the rate were born
    // later and still live.
    tw.Step(18); // the burst's particles reach their half second
    EXPECT_EQ(ps->particleCount(), before - 4);
    tw.Step(30);
    EXPECT_EQ(ps->particleCount(), 0) << "nothing emitted after Stop";
    ps->Play();
    tw.Step(1);
    EXPECT_EQ(ps->particleCount(), 4) << "the burst fires again";
    // With true, Stop also removes the live particles, unlike the plain Stop above.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3) << "Emit works while stopped";

    ps->Play();
    // Deactivating the object clears its particles and stops the system, with no frame stepped in
    // between.
    ps->gameObject().SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    // The flag was false in the data. Set while the object is inactive, it takes effect at the
    // next activation.
    ps->playOnAwake = true;
    ps->gameObject().SetActive(true);
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake whenever activated";
}

TEST(ParticleSystem, SameSeedGivesSameParticles) {
    RegisterRenderTypes();
    const char* fields =
        R"("rateOverTime": 20, "startLifetime": [1, 2], "startSpeed": [1, 4], "startSize": [0.1, 0.3],
        "startColor": ["#ff0000", "#0000ff"], "gravity": 1, "shape": {"type": "Sphere", "radius": 0.5}, "simulationSpace": "World")";
    auto run = [&](uint64_t seed) {
        test::TestWorld tw(seed);
        ParticleSystem* ps = SpawnSystem(tw, fields);
        // Forty frames are two thirds of a second, less than the shortest lifetime of 1, so no
        // particle has died yet.
        tw.Step(40);
        // The lambda returns by value, so the particles outlive the world they came from.
        return ps->particles();
    };
    std::vector<Particle> a = run(11), b = run(11), c = run(12);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].color, b[i].color);
        EXPECT_EQ(a[i].size, b[i].size);
    }
    bool differs = a.size() != c.size();
    // Unequal sizes already count as a difference and skip the loop, which keeps c[i] in range.
    for (size_t i = 0; !differs && i < a.size(); ++i)
        differs = !(a[i].position == c[i].position);
    EXPECT_TRUE(differs) << "another seed gave the very same particles";
    for (const Particle& p : a) {
        EXPECT_GE(p.size, 0.1f);
        EXPECT_LE(p.size, 0.3f);
        // Neither red nor blue has any green, so no mix of the two may have it.
        EXPECT_EQ(p.color.g, 0.0f);
    }
}

TEST(ParticleSystem, BadRangesAreReported) {
    RegisterRenderTypes();
    test::TestWorld tw(1);
    std::vector<std::string> errors = tw.Errors(
        R"({"components": [{"type": "ParticleSystem", "startSpeed": [1, 2, 3], "shape": {"type": "Cube"}}]})");
    // Both faults come from one load: the first bad field does not hide the second.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "/components/0/startSpeed: expected a number or [min, max], got a list");
    EXPECT_EQ(errors[1].rfind("/components/0/shape/type: unknown ParticleShapeType \"Cube\"", 0), 0u)
        << errors[1];
}

} // namespace
} // namespace hh
