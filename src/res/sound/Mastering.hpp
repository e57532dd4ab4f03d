#pragma once

#include "res/sound/Track.hpp"

namespace velmora::res {

// Brings a finished track to a set loudness with its peaks held under a ceiling: the whole
// track is raised or lowered, then the limiter takes off whatever would pass the ceiling.
// Limiting takes a little loudness away, so the gain is corrected and the limiting redone until
// the loudness is on target.
class Mastering {
public:
    struct Target {
        double loudnessDb;      // dBFS RMS
        double ceilingDb;       // no sample above this
        double windowSeconds;   // judge the loudest stretch this long; 0: the whole track
    };

    static void apply(Track& track, const Target& target);
    static double loudnessDb(const Track& track, double windowSeconds);
};

} // namespace velmora::res
