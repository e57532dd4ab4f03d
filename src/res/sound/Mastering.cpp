#include "res/sound/Mastering.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "res/sound/Limiter.hpp"
#include "res/sound/Loudness.hpp"

namespace velmora::res {

namespace {
constexpr int MAX_PASSES = 12;
constexpr double CLOSE_ENOUGH_DB = 0.05;

double measure(const std::vector<float>& powers, double windowSeconds) {
    return Loudness::toDb(windowSeconds > 0 ? Loudness::loudestRms(powers, windowSeconds) : Loudness::rms(powers));
}

double measure(const std::vector<float>& powers, const std::vector<float>& gains, double windowSeconds) {
    return Loudness::toDb(windowSeconds > 0 ? Loudness::loudestRms(powers, gains, windowSeconds)
                                            : Loudness::rms(powers, gains));
}
} // namespace

double Mastering::loudnessDb(const Track& track, double windowSeconds) {
    return measure(Loudness::framePowers(track), windowSeconds);
}

void Mastering::apply(Track& track, const Target& target) {
    const std::vector<float> powers = Loudness::framePowers(track);
    const double before = measure(powers, target.windowSeconds);
    if (before <= -200.0) return; // silence stays silence
    const std::vector<float> peaks = Limiter::framePeaks(track);
    const double ceiling = Loudness::fromDb(target.ceilingDb);
    const Limiter limiter;

    // Raising the track by g and limiting it at the ceiling is limiting it at ceiling / g and
    // then raising it, so each pass only works out a gain curve and measures what it would give.
    // Limiting makes the loudness grow slower than the gain: each correction divides by the
    // slope seen between the last two passes (a secant step), kept inside the gains already
    // found too low and too high, since the loudness only ever grows with the gain.
    double gainDb = target.loudnessDb - before;
    double lastGainDb = 0, lastLoudnessDb = before;
    double tooLowDb = -HUGE_VAL, tooHighDb = HUGE_VAL;
    double curveGainDb = gainDb; // the gain that `curve` was worked out for
    std::vector<float> curve;
    for (int pass = 0; pass < MAX_PASSES; ++pass) {
        curveGainDb = gainDb;
        limiter.gainCurve(peaks, ceiling / Loudness::fromDb(gainDb), track.circular(), curve);
        const double loudness = measure(powers, curve, target.windowSeconds) + gainDb;
        const double missing = target.loudnessDb - loudness;
        if (std::abs(missing) < CLOSE_ENOUGH_DB) break;
        (missing > 0 ? tooLowDb : tooHighDb) = gainDb;
        const double slope = std::clamp((loudness - lastLoudnessDb) / (gainDb - lastGainDb), 0.2, 1.0);
        lastGainDb = gainDb;
        lastLoudnessDb = loudness;
        gainDb += missing / slope;
        if (!(gainDb > tooLowDb && gainDb < tooHighDb)) gainDb = 0.5 * (tooLowDb + tooHighDb);
    }
    const double gain = Loudness::fromDb(curveGainDb);
    auto& left = track.leftSamples();
    auto& right = track.rightSamples();
    for (size_t i = 0; i < curve.size(); ++i) {
        const auto g = static_cast<float>(gain * curve[i]);
        left[i] *= g;
        right[i] *= g;
    }
}

} // namespace velmora::res
