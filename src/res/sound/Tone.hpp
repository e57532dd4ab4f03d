#pragma once
#include <compare>
#include <cstdint>

namespace velmora::res {

// One note of the synth: an oscillator shaped by an envelope, an optional pitch glide, vibrato,
// tremolo or random crackle, and an optional resonant filter. Times are in seconds.
struct Tone {
    enum class Wave { Sine, Square, Saw, Triangle, Noise };
    enum class Filter { LowPass, BandPass, HighPass };

    // Amplitude over the note's life: a linear rise from silence, an exponential fall towards
    // the sustain level while the gate is held, then a soft (quadratic) fall to silence.
    struct Envelope {
        double attack = 0.004;
        double decay = 0.08;   // time constant of the fall to `sustain`
        double sustain = 1.0;  // 0..1
        double release = 0.05;

        auto operator<=>(const Envelope&) const = default;
    };

    Wave wave = Wave::Sine;
    double start = 0;          // from the start of the sound
    double gate = 0.1;         // how long the note is held before its release
    double freq = 440;         // Hz (a ratio of the note's pitch inside an instrument)
    double freqEnd = 0;        // Hz reached at the end of the glide; 0 keeps `freq`
    double glide = 0;          // length of the glide; 0 glides over the whole gate
    double vibratoHz = 0;
    double vibratoSemitones = 0;
    double tremoloHz = 0;
    double tremoloDepth = 0;   // 0..1
    double crackleHz = 0;      // random level changes per second (sizzles, sparks); 0 is steady
    double pulseWidth = 0.5;   // for Square
    Filter filter = Filter::LowPass;
    double cutoff = 0;         // Hz; 0 leaves the tone unfiltered
    double cutoffEnd = 0;      // Hz at the end of the glide; 0 keeps `cutoff`
    double resonance = 0.707;  // filter Q
    double gain = 1;
    double pan = 0;            // -1 left .. 1 right
    uint32_t seed = 1;         // noise and crackle
    Envelope env;

    double length() const { return gate + env.release; }
    // Tones that compare equal render the same samples (the sequencer reuses them).
    auto operator<=>(const Tone&) const = default;

    // Shorthands for describing sounds compactly; each returns a changed copy.
    static Tone of(Wave wave, double hz, double gate, Envelope env, double gain = 1.0) {
        Tone t;
        t.wave = wave;
        t.freq = hz;
        t.gate = gate;
        t.env = env;
        t.gain = gain;
        return t;
    }
    Tone at(double seconds) const { return with([&](Tone& t) { t.start = seconds; }); }
    Tone glideTo(double hz, double seconds = 0) const {
        return with([&](Tone& t) { t.freqEnd = hz; t.glide = seconds; });
    }
    // Sets only how long the pitch and cutoff glides take.
    Tone glideFor(double seconds) const { return with([&](Tone& t) { t.glide = seconds; }); }
    Tone through(Filter mode, double hz, double endHz = 0, double q = 0.707) const {
        return with([&](Tone& t) { t.filter = mode; t.cutoff = hz; t.cutoffEnd = endHz; t.resonance = q; });
    }
    Tone vibrato(double hz, double semitones) const {
        return with([&](Tone& t) { t.vibratoHz = hz; t.vibratoSemitones = semitones; });
    }
    Tone tremolo(double hz, double depth) const {
        return with([&](Tone& t) { t.tremoloHz = hz; t.tremoloDepth = depth; });
    }
    Tone crackling(double hz) const { return with([&](Tone& t) { t.crackleHz = hz; }); }
    Tone panned(double position) const { return with([&](Tone& t) { t.pan = position; }); }
    Tone seeded(uint32_t value) const { return with([&](Tone& t) { t.seed = value; }); }
    Tone pulse(double width) const { return with([&](Tone& t) { t.pulseWidth = width; }); }

private:
    template <class F>
    Tone with(F change) const {
        Tone t = *this;
        change(t);
        return t;
    }
};

} // namespace velmora::res
