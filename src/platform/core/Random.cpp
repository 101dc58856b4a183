/*
 * Expands a seed into four state words and steps them once per draw; the static calls share the
 * current world's sequence, so adding or reordering draws changes every later result.
 */
#include "platform/core/Random.h"

#include "platform/core/StateHash.h"
#include "platform/core/World.h"

namespace hh {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) {
    // k must stay within 1 to 31, since a shift by 32 is undefined.
    return (x << k) | (x >> (32 - k));
}
} // namespace

void RandomSource::Seed(uint64_t seed) {
    uint64_t x = seed;
    // Two successive outputs can't both be zero, so no seed gives the all-zero state, which would
    // repeat forever.
    for (int i = 0; i < 4; i += 2) {
        uint64_t v = SplitMix(x);
        m_s[i] = static_cast<uint32_t>(v);
        m_s[i + 1] = static_cast<uint32_t>(v >> 32);
    }
}

uint32_t RandomSource::NextU32() {
    uint32_t result = Rotl(m_s[1] * 5, 7) * 9;
    uint32_t t = m_s[1] << 9;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = Rotl(m_s[3], 11);
    return result;
}

float RandomSource::value() {
    return static_cast<float>(static_cast<double>(NextU32()) / 4294967295.0);
}

float RandomSource::Range(float a, float b) {
    return a + (b - a) * value();
}

int RandomSource::Range(int a, int b) {
    // An empty range takes no draw, so the sequence does not advance.
    if (b <= a)
        return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Scales by the high half: span 6 and draw 0x80000000 give 3.
    uint64_t pick = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(a + static_cast<int64_t>(pick));
}

float Random::Range(float a, float b) {
    return World::Current().random().Range(a, b);
}
int Random::Range(int a, int b) {
    return World::Current().random().Range(a, b);
}
float Random::value() {
    return World::Current().random().value();
}

void RandomSource::HashState(StateHash& h) const {
    h.Bytes(m_s, sizeof m_s);
}

} // namespace hh
