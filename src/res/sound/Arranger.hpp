#pragma once
#include <map>
#include <string>
#include <vector>

#include "res/sound/Score.hpp"

namespace velmora::res {

// Turns a chord progression (one chord a bar) into the accompaniment parts of a piece: held pad
// chords, a bass line, arpeggios and rhythmic stabs, each voiced upward from a lowest note.
class Arranger {
public:
    using Progression = std::vector<std::vector<int>>; // pitch classes of each bar's chord

    // "Dmaj7 Bm7 | Gmaj7 A": one chord symbol a bar.
    static Progression progression(const std::string& chords);

    // The chord's tones, each at its lowest pitch at or above `lowest`, ascending.
    static std::vector<int> voice(const std::vector<int>& chord, int lowest);

    // The whole chord held for the whole bar.
    static std::vector<Score::Note> pads(const Progression& chords, int stepsPerBar, int lowest, double velocity);

    // Each bar plays `barPattern`: "interval/steps" tokens, the interval in semitones above the
    // bar's root (voiced at or above `lowest`), "-" a rest.
    static std::vector<Score::Note> bass(const Progression& chords, const std::string& barPattern, int stepsPerBar,
                                         int lowest, double velocity);

    // Each bar plays `barPattern`: "index/steps" tokens indexing the voiced chord, extended upward
    // by octaves (with three tones, index 3 is the root an octave up), "-" a rest.
    static std::vector<Score::Note> arpeggio(const Progression& chords, const std::string& barPattern,
                                             int stepsPerBar, int lowest, double velocity);

    // The whole chord struck on each hit of `barHits` (drum-pattern notation), `steps` long.
    static std::vector<Score::Note> stabs(const Progression& chords, const std::string& barHits, int stepsPerBar,
                                          int lowest, int steps, double velocity);

    // A one-bar drum pattern repeated `bars` times; `fills` replaces the pattern in given bars
    // (numbered from 0).
    static std::vector<Score::Note> repeat(const std::string& barHits, int bars, int stepsPerBar,
                                           const std::map<int, std::string>& fills = {});

    // Only the notes that start in bars [firstBar, endBar).
    static std::vector<Score::Note> inBars(const std::vector<Score::Note>& notes, int stepsPerBar, int firstBar,
                                           int endBar);
};

} // namespace velmora::res
