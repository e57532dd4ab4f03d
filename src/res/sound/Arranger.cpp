/*
 * Turns chord symbols and per-bar text patterns into lists of timed notes. The pitched parts take
 * a parsed progression and pass its chords through one shared voicing step, which turns pitch
 * classes into pitches above a floor. Notes then go on a step grid where each bar starts at its
 * index times `stepsPerBar`; drum repetition and bar filtering use that grid without chords.
 */
#include "res/sound/Arranger.hpp"

#include <algorithm>
#include <stdexcept>

#include "res/sound/Notation.hpp"

namespace velmora::res {

Arranger::Progression Arranger::progression(const std::string& chords) {
    Progression out;
    for (const std::string& symbol : Notation::words(chords)) out.push_back(Notation::chord(symbol));
    return out;
}

std::vector<int> Arranger::voice(const std::vector<int>& chord, int lowest) {
    std::vector<int> pitches;
    for (int pc : chord) {
        // C++ `%` keeps the sign, so the second `+ 12) % 12` brings the offset into 0..11: pc 2
        // with lowest 40 gives -38, then -2, then 10, so pitch 50.
        int p = lowest + ((pc - lowest) % 12 + 12) % 12;
        if (std::find(pitches.begin(), pitches.end(), p) == pitches.end()) pitches.push_back(p);
    }
    // Index 0 is therefore the lowest pitch, not necessarily the chord's first tone: {0, 4, 7}
    // above 40 becomes 40, 43, 48.
    std::sort(pitches.begin(), pitches.end());
    return pitches;
}

std::vector<Score::Note> Arranger::pads(const Progression& chords, int stepsPerBar, int lowest, double velocity) {
    std::vector<Score::Note> notes;
    for (size_t bar = 0; bar < chords.size(); ++bar)
        for (int p : voice(chords[bar], lowest))
            notes.push_back({int(bar) * stepsPerBar, stepsPerBar, double(p), velocity});
    return notes;
}

std::vector<Score::Note> Arranger::bass(const Progression& chords, const std::string& barPattern, int stepsPerBar,
                                        int lowest, double velocity) {
    auto pattern = Notation::timed(barPattern, stepsPerBar);
    std::vector<Score::Note> notes;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        // `front()` needs a tone; the skipped bar stays silent and later bars keep their place.
        if (chords[bar].empty()) continue;
        int root = voice({chords[bar].front()}, lowest).front();
        int step = int(bar) * stepsPerBar;
        for (const auto& [symbol, steps] : pattern) {
            if (symbol != "-") notes.push_back({step, steps, double(root + Notation::number(symbol)), velocity});
            // Rests advance the position too.
            step += steps;
        }
    }
    return notes;
}

std::vector<Score::Note> Arranger::arpeggio(const Progression& chords, const std::string& barPattern,
                                            int stepsPerBar, int lowest, double velocity) {
    auto pattern = Notation::timed(barPattern, stepsPerBar);
    std::vector<Score::Note> notes;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        std::vector<int> voiced = voice(chords[bar], lowest);
        // Also keeps `n` from being zero in the division below.
        if (voiced.empty()) continue;
        int n = int(voiced.size());
        int step = int(bar) * stepsPerBar;
        for (const auto& [symbol, steps] : pattern) {
            if (symbol != "-") {
                int index = Notation::number(symbol);
                // A negative index would make `index % n` negative and read outside the vector.
                if (index < 0) throw std::invalid_argument("bad arpeggio index: " + symbol);
                // With 40, 43, 48 voiced, index 4 takes tone 1 an octave up: 43 + 12 = 55.
                notes.push_back({step, steps, double(voiced[index % n] + 12 * (index / n)), velocity});
            }
            step += steps;
        }
    }
    return notes;
}

// Only the step and velocity of a hit are used; its velocity scales the part's.
std::vector<Score::Note> Arranger::stabs(const Progression& chords, const std::string& barHits, int stepsPerBar,
                                         int lowest, int steps, double velocity) {
    std::vector<Score::Note> notes;
    for (size_t bar = 0; bar < chords.size(); ++bar)
        for (const Score::Note& hit : Notation::hits(barHits, int(bar) * stepsPerBar))
            for (int p : voice(chords[bar], lowest)) notes.push_back({hit.step, steps, double(p), velocity * hit.velocity});
    return notes;
}

std::vector<Score::Note> Arranger::repeat(const std::string& barHits, int bars, int stepsPerBar,
                                          const std::map<int, std::string>& fills) {
    std::vector<Score::Note> notes;
    for (int bar = 0; bar < bars; ++bar) {
        auto fill = fills.find(bar);
        // A fill replaces the whole bar; keys outside 0..bars - 1 are never looked up.
        const std::string& pattern = fill != fills.end() ? fill->second : barHits;
        auto barNotes = Notation::hits(pattern, bar * stepsPerBar);
        notes.insert(notes.end(), barNotes.begin(), barNotes.end());
    }
    return notes;
}

// Kept notes retain their original steps and full length, so one may ring past `endBar`.
std::vector<Score::Note> Arranger::inBars(const std::vector<Score::Note>& notes, int stepsPerBar, int firstBar,
                                          int endBar) {
    std::vector<Score::Note> out;
    for (const Score::Note& note : notes)
        if (note.step >= firstBar * stepsPerBar && note.step < endBar * stepsPerBar) out.push_back(note);
    return out;
}

} // namespace velmora::res
