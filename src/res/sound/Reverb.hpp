#pragma once

#include "res/sound/Track.hpp"

namespace velmora::res {

// A small stereo room: parallel damped comb filters into series all-passes, with slightly
// different delays per side for width. On a circular track the room is first filled with the
// loop's last seconds, so the reverb of the end of a loop rings on into its start.
class Reverb {
public:
    struct Settings {
        double room = 0.8;    // comb feedback, 0..0.9: longer tails as it grows
        double damping = 0.3; // 0..1: how quickly the highs die in the tail
        double wet = 0.3;     // level of the reverb mixed into the output
    };

    explicit Reverb(Settings settings) : settings_(settings) {}

    // Adds the reverb of `send` into `out` (tracks of the same length; otherwise nothing).
    void apply(const Track& send, Track& out) const;

private:
    Settings settings_;
};

} // namespace velmora::res
