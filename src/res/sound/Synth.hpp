#pragma once
#include <cstddef>
#include <vector>

#include "res/sound/Tone.hpp"

namespace velmora::res {

// The oscillator core of the built-in sounds. Renders one tone at a time, mono, at the library's
// sample rate; placing, panning and mixing tones is the Track's job.
class Synth {
public:
    static constexpr int SAMPLE_RATE = 44100;

    // Renders `tone` from its first sample to the end of its release into `out` (resized to
    // fit). `tone.start` and `tone.pan` are left to the caller. The result is a pure function of
    // the tone, so the same tone always gives the same samples.
    static void render(const Tone& tone, std::vector<float>& out);

    // Frequency of a MIDI note number (69 is A4, 440 Hz); fractional numbers detune.
    static double midiToHz(double midi);

    static size_t framesOf(double seconds);
};

} // namespace velmora::res
