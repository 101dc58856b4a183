/*
 * Folds values into one 64-bit number byte by byte, so the order of the Add calls matters as much
 * as the values. Vectors and quaternions break down into numbers, text into its length and bytes,
 * and all of it ends in Bytes.
 */
#include "platform/core/StateHash.h"

#include <cmath>
#include <cstdio>

namespace hh {

void StateHash::Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        m_value ^= p[i];
        m_value *= 0x100000001b3ULL;
    }
}

void StateHash::Add(double v) {
    if (std::isnan(v)) {
        Add(std::string_view("nan"));
        return;
    }
    double q = std::round(v / kPrecision);
    // Far beyond any game value; kept apart from the grid rather than overflowing it.
    if (!(std::fabs(q) < 9.0e18)) {
        Add(std::string_view(v > 0 ? "+big" : "-big"));
        return;
    }
    // 1.00004 and 1.0 both round to grid step 10000 and hash alike.
    Add(static_cast<uint64_t>(static_cast<int64_t>(q)));
}

void StateHash::Add(Vector3 v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
}

void StateHash::Add(Quaternion q) {
    // q and -q are the same turn.
    if (q.w < 0 || (q.w == 0 && (q.x < 0 || (q.x == 0 && (q.y < 0 || (q.y == 0 && q.z < 0))))))
        q = {-q.x, -q.y, -q.z, -q.w};
    Add(q.x);
    Add(q.y);
    Add(q.z);
    Add(q.w);
}

void StateHash::Add(std::string_view s) {
    // The length goes first so that "ab", "c" and "a", "bc" feed different bytes.
    Add(static_cast<uint64_t>(s.size()));
    Bytes(s.data(), s.size());
}

std::string StateHash::Hex() const {
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(m_value));
    return buffer;
}

} // namespace hh
