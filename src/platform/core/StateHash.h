#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace hh {

// A 64-bit digest (FNV-1a) of a world's state, for telling two runs apart. Floats are rounded
// to a fixed grid first, so that the digest says "the same state" across builds and machines
// whose arithmetic differs in the last bits.
class StateHash {
public:
    // The grid floats are rounded to: 1e-4 (a tenth of a millimetre, of a m/s, of a second).
    static constexpr double kPrecision = 1e-4;

    void Bytes(const void* data, size_t size);
    void Add(uint64_t v) { Bytes(&v, sizeof v); }
    void Add(int v) { Add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    void Add(bool v) { Add(static_cast<uint64_t>(v ? 1 : 0)); }
    void Add(float v) { Add(static_cast<double>(v)); }
    void Add(double v);
    void Add(Vector3 v);
    void Add(Quaternion q);
    void Add(std::string_view s);
    void Add(const char* s) { Add(std::string_view(s)); }

    uint64_t value() const { return m_value; }
    std::string Hex() const; // 16 lower-case hex digits

private:
    uint64_t m_value = 0xcbf29ce484222325ULL;
};

} // namespace hh
