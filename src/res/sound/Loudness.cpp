/*
 * Reduces a track to one mean-square value per frame, then takes an RMS over all of them or over
 * the loudest window. Both reductions are templates over a callable giving frame i's power, so
 * plain and gained measurements share the same loops. The overloads that take a track work out its
 * powers afresh, so repeated measuring is cheaper on powers the caller keeps.
 */
#include "res/sound/Loudness.hpp"

#include <algorithm>
#include <cmath>

#include "res/sound/Synth.hpp"

namespace velmora::res {

std::vector<float> Loudness::framePowers(const Track& track) {
    std::vector<float> powers(track.frames());
    for (size_t i = 0; i < powers.size(); ++i) {
        const float l = track.left(i), r = track.right(i);
        powers[i] = 0.5f * (l * l + r * r);
    }
    return powers;
}

namespace {

// `power(i)` is frame i's mean square, as a float.
template <class Power>
double rmsOf(size_t n, const Power& power) {
    if (n == 0) return 0;
    // Four running sums, so the additions need not wait for one another.
    double sums[4] = {0, 0, 0, 0};
    size_t i = 0;
    for (; i + 4 <= n; i += 4)
        for (size_t k = 0; k < 4; ++k) sums[k] += power(i + k);
    for (; i < n; ++i) sums[0] += power(i);
    return std::sqrt((sums[0] + sums[1] + sums[2] + sums[3]) / double(n));
}

template <class Power>
double loudestRmsOf(size_t n, const Power& power, double seconds) {
    if (n == 0) return 0;
    // At least one frame, so the division below has a positive width, and at most the whole track.
    const size_t width = std::clamp<size_t>(Synth::framesOf(seconds), 1, n);
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < n; ++i) {
        sum += power(i);
        if (i >= width) sum -= power(i - width);
        // Windows not yet full are not counted. For powers 1, 4, 9 and width 2 the full sums are 5
        // and 13, giving sqrt(13 / 2), about 2.55.
        if (i + 1 >= width) loudest = std::max(loudest, sum);
    }
    return std::sqrt(loudest / double(width));
}

// The mean square of each frame as it is, or after each frame's gain.
struct Plain {
    const std::vector<float>& powers;
    float operator()(size_t i) const { return powers[i]; }
};
struct Gained {
    const std::vector<float>& powers;
    const std::vector<float>& gains;
    // The gain scales the samples, so it enters their square twice: a gain of 0.5 leaves a quarter
    // of the power.
    float operator()(size_t i) const { return powers[i] * gains[i] * gains[i]; }
};

} // namespace

double Loudness::rms(const std::vector<float>& powers) { return rmsOf(powers.size(), Plain{powers}); }

double Loudness::loudestRms(const std::vector<float>& powers, double seconds) {
    return loudestRmsOf(powers.size(), Plain{powers}, seconds);
}

double Loudness::rms(const std::vector<float>& powers, const std::vector<float>& gains) {
    return rmsOf(std::min(powers.size(), gains.size()), Gained{powers, gains});
}

double Loudness::loudestRms(const std::vector<float>& powers, const std::vector<float>& gains, double seconds) {
    return loudestRmsOf(std::min(powers.size(), gains.size()), Gained{powers, gains}, seconds);
}

double Loudness::rms(const Track& track) { return rms(framePowers(track)); }

double Loudness::loudestRms(const Track& track, double seconds) { return loudestRms(framePowers(track), seconds); }

// Zero has no logarithm, so it gets the floor of -200, which Mastering takes as silence; 0.5 gives
// about -6.02.
double Loudness::toDb(double linear) { return linear > 0 ? 20.0 * std::log10(linear) : -200.0; }

double Loudness::fromDb(double db) { return std::pow(10.0, db / 20.0); }

} // namespace velmora::res
