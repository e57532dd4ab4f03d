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

double Loudness::rms(const std::vector<float>& powers) {
    if (powers.empty()) return 0;
    // Four running sums, so the additions need not wait for one another.
    double sums[4] = {0, 0, 0, 0};
    size_t i = 0;
    for (; i + 4 <= powers.size(); i += 4)
        for (size_t k = 0; k < 4; ++k) sums[k] += powers[i + k];
    for (; i < powers.size(); ++i) sums[0] += powers[i];
    return std::sqrt((sums[0] + sums[1] + sums[2] + sums[3]) / double(powers.size()));
}

double Loudness::loudestRms(const std::vector<float>& powers, double seconds) {
    const size_t n = powers.size();
    if (n == 0) return 0;
    const size_t width = std::clamp<size_t>(Synth::framesOf(seconds), 1, n);
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < n; ++i) {
        sum += powers[i];
        if (i >= width) sum -= powers[i - width];
        if (i + 1 >= width) loudest = std::max(loudest, sum);
    }
    return std::sqrt(loudest / double(width));
}

double Loudness::rms(const Track& track) { return rms(framePowers(track)); }

double Loudness::loudestRms(const Track& track, double seconds) { return loudestRms(framePowers(track), seconds); }

double Loudness::toDb(double linear) { return linear > 0 ? 20.0 * std::log10(linear) : -200.0; }

double Loudness::fromDb(double db) { return std::pow(10.0, db / 20.0); }

} // namespace velmora::res
