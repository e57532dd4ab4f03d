#pragma once
#include <vector>

#include "res/sound/Track.hpp"

namespace velmora::res {

// How loud a track is, as RMS over both sides (full scale 1). A loop is judged over its whole
// length; a short effect by its loudest moment, since that is what is heard over the music.
class Loudness {
public:
    static double rms(const Track& track);
    // The RMS of the loudest stretch of `seconds` (of the whole track when it is shorter).
    static double loudestRms(const Track& track, double seconds);

    // The same on the mean square of each frame, for measuring a gain curve before applying it.
    static std::vector<float> framePowers(const Track& track);
    static double rms(const std::vector<float>& powers);
    static double loudestRms(const std::vector<float>& powers, double seconds);
    // And as they would be with frame i's samples times gains[i], without making that track.
    static double rms(const std::vector<float>& powers, const std::vector<float>& gains);
    static double loudestRms(const std::vector<float>& powers, const std::vector<float>& gains, double seconds);

    static double toDb(double linear);
    static double fromDb(double db);
};

} // namespace velmora::res
