/*
 * Scales a level's first and interval times by its hardness: 2 or more takes the easy factor, 0 or
 * less the hard one, and 1 keeps the level's own time.
 */
#include "modules/core/scenario/OpponentPace.hpp"

#include <cmath>

#include "modules/core/scenario/data/ScenarioVO.hpp"

namespace velmora {

namespace {
// Hardness runs downward: the lower number is the harder level.
constexpr int32_t EASY = 2;
constexpr int32_t HARD = 0;
} // namespace

double OpponentPace::scaled(int32_t ms, int32_t hardness, double easy, double hard) {
    double factor = 1;
    if (hardness >= EASY) factor = easy;
    else if (hardness <= HARD) factor = hard;
    // Whole milliseconds, as the level's own values are.
    return std::round(ms * factor);
}

double OpponentPace::firstAttackMs(const ScenarioVO& level) {
    return scaled(level.first, level.hardness, EASY_FIRST, HARD_FIRST);
}

double OpponentPace::intervalMs(const ScenarioVO& level) {
    return scaled(level.interval, level.hardness, EASY_INTERVAL, HARD_INTERVAL);
}

} // namespace velmora
