#pragma once

#include <cstdint>

namespace hh {

class StateHash;

// A seedable random source (xoshiro128**): the same seed gives the same run.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(uint64_t seed);

    uint32_t NextU32();
    // Uniform in [a, b], both ends included.
    float Range(float a, float b);
    // Uniform in [a, b), b excluded; returns a when b <= a.
    int Range(int a, int b);
    // Uniform in [0, 1], both ends included.
    float value();
    // The generator's position in its sequence, for the world's digest.
    void HashState(StateHash& h) const;

private:
    uint32_t m_s[4];
};

// The game's random calls, drawing from the current world's source.
struct Random {
    static float Range(float a, float b);
    static int Range(int a, int b);
    static float value();
};

} // namespace hh
