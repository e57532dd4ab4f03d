#pragma once
#include <string>
#include <vector>

#include "res/sound/Reverb.hpp"
#include "res/sound/Tone.hpp"

namespace velmora::res {

// A piece of music as note sequences on a grid of steps (sixteenth notes by default), played by
// a few instruments and rendered as one loop of exactly `bars` bars.
struct Score {
    struct Note {
        int step = 0;       // start, in steps from the top of the loop
        int steps = 1;      // written length
        double midi = 60;   // pitch; ignored by unpitched instruments
        double velocity = 1;
    };

    // How a note sounds: one or more layered tones. For a pitched instrument each layer's
    // freq and freqEnd are ratios of the note's frequency; for drums they are in Hz.
    struct Instrument {
        std::vector<Tone> layers;
        bool pitched = true;
        // Pitched notes are held for this share of their written length; a fixed gate keeps
        // each layer's own gate whatever the written length (plucks and drums).
        double legato = 0.9;
        bool fixedGate = false;
        double gain = 1;
        double pan = 0;
        double reverbSend = 0.2;
        // Echoes: quieter repeats `echoSteps` apart, alternating left and right by `echoPan`.
        int echoes = 0;
        int echoSteps = 3;
        double echoFeedback = 0.4;
        double echoPan = 0.5;
    };

    struct Part {
        std::string name;
        Instrument instrument;
        std::vector<Note> notes;
    };

    int bpm = 120;
    int bars = 16;
    int beatsPerBar = 4;
    int stepsPerBeat = 4;
    Reverb::Settings reverb;
    std::vector<Part> parts;

    int stepsPerBar() const { return beatsPerBar * stepsPerBeat; }
    int totalSteps() const { return bars * stepsPerBar(); }
    double stepSeconds() const { return 60.0 / (double(bpm) * stepsPerBeat); }
};

} // namespace velmora::res
