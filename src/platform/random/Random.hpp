#pragma once
#include <cstdint>
#include <random>

namespace platform {

// The program's one random source: uniform reals in [0, 1). Seeded by the host (--seed), so
// the same seed and the same input replay the same run; the game may start the stream afresh
// (a battle does, from its own seed) and derive such seeds from the run's.
class Random {
public:
    // The run's seed: starts the stream and is kept as runSeed().
    static void seedRun(uint64_t s) {
        runSeedSlot() = s;
        seed(s);
    }
    static uint64_t runSeed() { return runSeedSlot(); }
    // Starts the stream afresh from `s`.
    static void seed(uint64_t s) { engine().seed(s); }
    static double next() { return static_cast<double>(engine()() >> 11) * (1.0 / 9007199254740992.0); }

private:
    static uint64_t& runSeedSlot() {
        static uint64_t s = 1;
        return s;
    }
    static std::mt19937_64& engine() {
        static std::mt19937_64 e(1);
        return e;
    }
};

} // namespace platform
