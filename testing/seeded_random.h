// A small deterministic random source for generated test and benchmark data:
// the same seed gives the same numbers on every compiler and library, unlike
// the standard distributions.
#pragma once

#include <cstdint>

namespace tarmaq::testing {

// splitmix64.
class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Whole number in [lo, hi].
    int32_t Range(int32_t lo, int32_t hi) {
        return lo + static_cast<int32_t>(Next() % static_cast<uint64_t>(static_cast<int64_t>(hi) - lo + 1));
    }
    // Real number in [lo, hi).
    double Real(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    bool Chance(double p) { return Real(0, 1) < p; }
    char Letter() { return static_cast<char>('A' + Range(0, 25)); }

private:
    uint64_t state_;
};

}  // namespace tarmaq::testing
