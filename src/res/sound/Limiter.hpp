#pragma once
#include <vector>

#include "res/sound/Track.hpp"

namespace velmora::res {

// A look-ahead peak limiter, both sides linked. Wherever a sample would pass the ceiling the
// gain has already come down, over the attack time, just far enough; afterwards it recovers
// over the release time. No sample ever leaves it above the ceiling, and the gain never steps,
// so the limiting does not click. On a circular track the loop's start is seen ahead of its
// end, so the gain runs on across the seam as if the loop played for ever.
class Limiter {
public:
    struct Settings {
        double attackSeconds = 0.002; // the look-ahead: how early the gain starts to fall
        double releaseSeconds = 0.08; // time constant of the recovery
    };

    Limiter() = default;
    explicit Limiter(Settings settings) : settings_(settings) {}

    // Holds every sample of the track under `ceiling` (linear, full scale 1).
    void apply(Track& track, double ceiling) const;

    // The loudest side of each frame.
    static std::vector<float> framePeaks(const Track& track);
    // The gain for each frame that holds frames of these peaks under `ceiling` (1 where
    // nothing needs limiting), into `gains` (whose storage is reused: it is called once a pass).
    void gainCurve(const std::vector<float>& peaks, double ceiling, bool circular, std::vector<float>& gains) const;

private:
    size_t attackFrames() const;
    void recover(std::vector<float>& gains, bool circular) const;

    Settings settings_;
};

} // namespace velmora::res
