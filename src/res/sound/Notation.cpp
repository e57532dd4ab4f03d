/*
 * Parses the small text forms the music is written in: name/steps tokens, drum lines with one
 * character a step, and chord symbols. A melody takes its lengths from timed and its note numbers
 * from pitch, and adds up the steps as it goes to find where a note starts. Malformed text throws
 * std::invalid_argument, so a slip in a score stops it from being built instead of sounding wrong.
 */
#include "res/sound/Notation.hpp"

#include <map>
#include <sstream>
#include <stdexcept>

namespace velmora::res {

namespace {

int pitchClassOfLetter(char letter) {
    switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return -1;
    }
}

// Reads a root "C", "F#" or "Bb" at the start of `text`; gives its pitch class and length.
std::pair<int, size_t> readRoot(const std::string& text) {
    if (text.empty() || pitchClassOfLetter(text[0]) < 0) throw std::invalid_argument("bad note name: " + text);
    int pc = pitchClassOfLetter(text[0]);
    size_t used = 1;
    if (text.size() > 1 && text[1] == '#') ++pc, ++used;
    else if (text.size() > 1 && text[1] == 'b') --pc, ++used;
    // Wraps into 0 to 11: Cb comes to -1 and becomes 11, B# comes to 12 and becomes 0.
    return {(pc + 12) % 12, used};
}

int parseInt(const std::string& text, const std::string& token) {
    if (text.empty()) throw std::invalid_argument("missing number in: " + token);
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        throw std::invalid_argument("bad number in: " + token);
    }
    // stoi stops at the first character that is not part of the number, so "4x" would pass as 4
    // without this.
    if (used != text.size()) throw std::invalid_argument("bad number in: " + token);
    return value;
}

} // namespace

int Notation::pitch(const std::string& name) {
    if (name.empty() || pitchClassOfLetter(name[0]) < 0) throw std::invalid_argument("bad note name: " + name);
    int semitone = pitchClassOfLetter(name[0]);
    size_t used = 1;
    if (name.size() > 1 && name[1] == '#') ++semitone, ++used;
    else if (name.size() > 1 && name[1] == 'b') --semitone, ++used;
    int octave = parseInt(name.substr(used), name);
    // A4 is 12 * 5 + 9 = 69. The semitone is not wrapped as in readRoot, so an accidental can
    // cross the octave: Cb4 is 60 - 1 = 59.
    return 12 * (octave + 1) + semitone; // B#3 is C4 and Cb4 is B3, as written
}

std::vector<std::pair<std::string, int>> Notation::timed(const std::string& text, int stepsPerBar) {
    std::vector<std::pair<std::string, int>> tokens;
    int step = 0;
    std::istringstream in(text);
    for (std::string token; in >> token;) {
        if (token == "|") {
            // Each bar sign needs a whole number of bars before it, so `stepsPerBar` must not be
            // zero. Steps after the last sign are not checked.
            if (step % stepsPerBar != 0)
                throw std::invalid_argument("bar line off the bar at step " + std::to_string(step));
            continue;
        }
        size_t slash = token.find('/');
        if (slash == std::string::npos || slash == 0) throw std::invalid_argument("bad timed token: " + token);
        int steps = parseInt(token.substr(slash + 1), token);
        if (steps <= 0) throw std::invalid_argument("bad timed token: " + token);
        tokens.emplace_back(token.substr(0, slash), steps);
        step += steps;
    }
    return tokens;
}

std::vector<Score::Note> Notation::melody(const std::string& text, int stepsPerBar, double velocity) {
    std::vector<Score::Note> notes;
    int step = 0;
    for (const auto& [name, steps] : timed(text, stepsPerBar)) {
        // A rest makes no note but still moves the step on: "-/4 E5/2" gives one note at step 4,
        // two steps long, with pitch 76.
        if (name != "-") notes.push_back({step, steps, double(pitch(name)), velocity});
        step += steps;
    }
    return notes;
}

// Spaces and bar signs take no time, and the position of a bar sign is not checked. "x.o" from
// step 4 gives hits at steps 4 and 6, the second at velocity 0.45.
std::vector<Score::Note> Notation::hits(const std::string& pattern, int firstStep) {
    std::vector<Score::Note> notes;
    int step = firstStep;
    for (char c : pattern) {
        switch (c) {
        case 'x': notes.push_back({step++, 1, 0, 1.0}); break;
        case 'o': notes.push_back({step++, 1, 0, 0.45}); break;
        case '.': ++step; break;
        case ' ':
        case '|': break;
        default: throw std::invalid_argument(std::string("bad drum step: ") + c);
        }
    }
    return notes;
}

std::vector<int> Notation::chord(const std::string& symbol) {
    static const std::map<std::string, std::vector<int>> QUALITIES = {
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},  {"m7", {0, 3, 7, 10}},    {"sus4", {0, 5, 7}},
        {"sus2", {0, 2, 7}},      {"add9", {0, 4, 7, 2}},   {"5", {0, 7}},
        {"dim", {0, 3, 6}},
    };
    auto [root, used] = readRoot(symbol);
    auto quality = QUALITIES.find(symbol.substr(used));
    if (quality == QUALITIES.end()) throw std::invalid_argument("bad chord: " + symbol);
    std::vector<int> classes;
    // Pitch classes without an octave, in the table's order: F#m7 has root 6 and gives 6, 9, 1, 4.
    for (int interval : quality->second) classes.push_back((root + interval) % 12);
    return classes;
}

int Notation::number(const std::string& text) {
    return parseInt(text, text);
}

// Bar signs are dropped wherever they stand, so they are free to group words for the reader.
std::vector<std::string> Notation::words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        if (word != "|") out.push_back(word);
    return out;
}

} // namespace velmora::res
