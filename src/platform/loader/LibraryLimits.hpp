#pragma once
#include <cstddef>

namespace platform {

// The most a library file may ask the program to build. A library comes from outside, so what
// it can cost is bounded before anything is built: a file over any limit is refused whole.
// Each limit is far above what real art needs (the game's own screens are a few hundred
// display objects, their sounds a few seconds) and low enough that loading the largest
// allowed library takes a few frames and some tens of megabytes.
struct LibraryLimits {
    // The file itself (read in one frame of the load queue).
    static constexpr size_t FILE_BYTES = 2u << 20;
    // Symbols and sounds together.
    static constexpr size_t NAMES = 4096;
    static constexpr size_t FRAMES_PER_SYMBOL = 1024;
    // Shapes, texts and children on one frame.
    static constexpr size_t ITEMS_PER_FRAME = 4096;
    // Numbers in one shape's `points` or `d`.
    static constexpr size_t NUMBERS_PER_SHAPE = 32768;
    // Symbols inside symbols inside symbols: the longest chain from a symbol to its leaves.
    static constexpr size_t NESTING = 32;
    // Display objects that one instance of a symbol makes, its own clip included...
    static constexpr size_t NODES_PER_INSTANCE = 10000;
    // ...the frames of all its clips together (texts and other classes count one each)...
    static constexpr size_t FRAMES_PER_INSTANCE = 65536;
    // ...the characters (bytes) of all its texts together...
    static constexpr size_t TEXT_PER_INSTANCE = 256u << 10;
    // ...and the numbers of all its clips' shapes (each shape counts 4, and 2 a point or 1 a
    // path number and command beyond that).
    static constexpr size_t DRAWING_PER_INSTANCE = 1u << 18;
    // Positions and sizes in pixels (either sign for positions).
    static constexpr double COORDINATE = 100000;
    static constexpr double LINE_WIDTH = 1000;
    static constexpr double TEXT_SIZE = 1000;
    static constexpr double SCALE = 1000;
    static constexpr double ROTATION = 36000;
    // Sounds: 44.1 kHz mono.
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr size_t TONES_PER_SOUND = 4096;
    static constexpr double SOUND_MS = 60000;
    static constexpr double FREQUENCY = 96000;
    // Samples of all the file's sounds together (about 95 s of sound, 8 MB of memory)...
    static constexpr size_t TOTAL_SAMPLES = 1u << 22;
    // ...and tone samples that synthesising them computes (tones overlap, so this is counted
    // apart): about a hundred milliseconds of work.
    static constexpr size_t SYNTH_SAMPLES = 1u << 22;
};

} // namespace platform
