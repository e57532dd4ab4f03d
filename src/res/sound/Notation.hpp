#pragma once
#include <string>
#include <utility>
#include <vector>

#include "res/sound/Score.hpp"

namespace velmora::res {

// The short text forms the music is written in. Bad text throws std::invalid_argument naming
// the offending token, so a slip in a tune fails loudly instead of shifting every later note.
class Notation {
public:
    // "C4" is MIDI 60; sharps with '#', flats with 'b': "F#3", "Bb5".
    static int pitch(const std::string& name);

    // Space-separated "SYMBOL/steps" tokens as (symbol, steps) pairs, with bar lines checked as
    // for melodies.
    static std::vector<std::pair<std::string, int>> timed(const std::string& text, int stepsPerBar = 16);

    // Space-separated "NOTE/steps" tokens ("-/steps" is a rest). A '|' is a bar line: it must fall
    // on a bar boundary, which catches a bar with too many or too few steps.
    static std::vector<Score::Note> melody(const std::string& text, int stepsPerBar = 16, double velocity = 1.0);

    // One character per step: 'x' a full hit, 'o' a soft one, '.' none; spaces and '|' are
    // only for reading.
    static std::vector<Score::Note> hits(const std::string& pattern, int firstStep = 0);

    // Pitch classes (0 = C) of a chord symbol, root first: "D", "Bm", "A7", "Gmaj7", "F#m7",
    // "Asus4", "Csus2", "Dadd9", "E5" (power chord), "Bdim".
    static std::vector<int> chord(const std::string& symbol);

    // A whole decimal number, sign allowed ("-5", "12").
    static int number(const std::string& text);

    // The words of a text, bar lines dropped: "Dmaj7 Bm7 | G A" gives four chords.
    static std::vector<std::string> words(const std::string& text);
};

} // namespace velmora::res
