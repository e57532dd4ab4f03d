#pragma once
#include <cstdint>
#include <random>

namespace platform {

// The program's one random source: uniform reals in [0, 1). Seeded by the host (--seed), so
// the same seed and the same input replay the same run.
class Random {
public:
    static void seed(uint64_t s) { engine().seed(s); }
    static double next() { return static_cast<double>(engine()() >> 11) * (1.0 / 9007199254740992.0); }

private:
    static std::mt19937_64& engine() {
        static std::mt19937_64 e(1);
        return e;
    }
};

} // namespace platform
