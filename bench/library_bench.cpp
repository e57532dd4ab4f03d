// What the largest library file the limits allow costs to load: its sounds synthesised, its
// largest instance built. Loading one must hold the program up for a few frames at most
// (a frame is 33 ms); each counter says how close to a limit the file goes.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/display/MovieClip.hpp"
#include "platform/loader/LibraryFile.hpp"
#include "platform/loader/LibraryLimits.hpp"

namespace {

using platform::LibraryFile;
using platform::LibraryLimits;

// Sounds whose tones, overlapping, make exactly as many samples as synthesis may compute.
std::string soundsAtTheLimit() {
    const size_t perSecond = LibraryLimits::SAMPLE_RATE;
    const size_t seconds = LibraryLimits::SYNTH_SAMPLES / perSecond; // 95 one-second tones
    std::string xml = "<library><sound name=\"b.S\" duration=\"1000\">";
    for (size_t i = 0; i < seconds; ++i)
        xml += "<tone wave=\"" + std::string(i % 2 ? "noise" : "sine") + "\" duration=\"1000\" frequency=\"" +
               std::to_string(200 + i) + "\" volume=\"0.01\"/>";
    return xml + "</sound></library>";
}

// Symbols that double at each level, up to the largest instance allowed (2^13 - 1 = 8191).
std::string instanceNearTheLimit() {
    constexpr int LEVELS = 13;
    std::string xml = "<library>";
    for (int i = 0; i < LEVELS; ++i) {
        const std::string next = "b.d" + std::to_string(i + 1);
        xml += "<symbol name=\"b.d" + std::to_string(i) + "\"><rect width=\"2\" height=\"2\" fill=\"#336699\"/>";
        if (i + 1 < LEVELS) xml += "<child symbol=\"" + next + "\"/><child symbol=\"" + next + "\"/>";
        xml += "</symbol>";
    }
    return xml + "</library>";
}

// Sounds are synthesised when first made, not when the file loads: this is the cost of the
// first play of the largest allowed sounds.
void BM_ParseAndSynthesiseTheLargestSounds(benchmark::State& state) {
    const std::string xml = soundsAtTheLimit();
    size_t synth = 0;
    for (auto _ : state) {
        auto file = LibraryFile::parse(xml);
        if (!file) {
            state.SkipWithError("the library was refused");
            return;
        }
        synth = file->stats().synthSamples;
        benchmark::DoNotOptimize(file->makeSound("b.S"));
    }
    state.counters["synth_samples"] = double(synth);
    state.counters["of_limit"] = double(synth) / double(LibraryLimits::SYNTH_SAMPLES);
}
BENCHMARK(BM_ParseAndSynthesiseTheLargestSounds)->Unit(benchmark::kMillisecond);

void BM_BuildTheLargestInstance(benchmark::State& state) {
    auto file = LibraryFile::parse(instanceNearTheLimit());
    if (!file) {
        state.SkipWithError("the library was refused");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(file->instantiate("b.d0", nullptr));
    state.counters["nodes"] = double(file->stats().largestInstance);
    state.counters["of_limit"] = double(file->stats().largestInstance) / double(LibraryLimits::NODES_PER_INSTANCE);
}
BENCHMARK(BM_BuildTheLargestInstance)->Unit(benchmark::kMillisecond);

// Long paths drawn by several clips of an instance, up to the drawing limit.
std::string drawingNearTheLimit() {
    constexpr int PATHS = 8, STEPS = 3000; // 3 numbers a step: 72k numbers a clip
    std::string paths;
    for (int p = 0; p < PATHS; ++p) {
        std::string d = "M 0 0";
        for (int i = 0; i < STEPS; ++i) d += " L " + std::to_string(i % 800) + " " + std::to_string(i % 600);
        paths += "<path line=\"#336699\" d=\"" + d + "\"/>";
    }
    return "<library><symbol name=\"b.path\">" + paths +
           "</symbol><symbol name=\"b.all\"><child symbol=\"b.path\"/><child symbol=\"b.path\"/>"
           "<child symbol=\"b.path\"/></symbol></library>";
}

void BM_BuildTheLargestDrawing(benchmark::State& state) {
    auto file = LibraryFile::parse(drawingNearTheLimit());
    if (!file) {
        state.SkipWithError("the library was refused");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(file->instantiate("b.all", nullptr));
    state.counters["numbers"] = double(file->stats().mostInstanceDrawing);
    state.counters["of_limit"] = double(file->stats().mostInstanceDrawing) / double(LibraryLimits::DRAWING_PER_INSTANCE);
}
BENCHMARK(BM_BuildTheLargestDrawing)->Unit(benchmark::kMillisecond);

// A file just under the size limit: symbols full of shapes.
std::string fileAtTheSizeLimit() {
    std::string xml = "<library>";
    const std::string shape = "<rect x=\"1\" y=\"2\" width=\"30\" height=\"40\" fill=\"#336699\"/>";
    for (int i = 0; xml.size() + 2000 < LibraryLimits::FILE_BYTES; ++i) {
        xml += "<symbol name=\"b.s" + std::to_string(i) + "\">";
        for (int k = 0; k < 32; ++k) xml += shape;
        xml += "</symbol>";
    }
    return xml + "</library>";
}

void BM_ParseAFileAtTheSizeLimit(benchmark::State& state) {
    const std::string xml = fileAtTheSizeLimit();
    size_t symbols = 0;
    for (auto _ : state) {
        auto file = LibraryFile::parse(xml);
        if (!file) {
            state.SkipWithError("the library was refused");
            return;
        }
        symbols = file->stats().symbols;
    }
    state.counters["MB"] = double(xml.size()) / double(1 << 20);
    state.counters["symbols"] = double(symbols);
}
BENCHMARK(BM_ParseAFileAtTheSizeLimit)->Unit(benchmark::kMillisecond);

// One symbol of 500 frames, each placing a hundred named texts out of thousands (a 1 MB
// file): the parser looks every name up among the symbol's slots.
void BM_ParseManyNamedSlots(benchmark::State& state) {
    std::string xml = "<library><symbol name=\"b.names\">";
    for (int f = 0; f < 500; ++f) {
        xml += "<frame>";
        for (int i = 0; i < 100; ++i) xml += "<text name=\"t" + std::to_string(f * 9 + i) + "\"/>";
        xml += "</frame>";
    }
    xml += "</symbol></library>";
    for (auto _ : state) {
        auto file = LibraryFile::parse(xml);
        if (!file) {
            state.SkipWithError("the library was refused");
            return;
        }
        benchmark::DoNotOptimize(file);
    }
}
BENCHMARK(BM_ParseManyNamedSlots)->Unit(benchmark::kMillisecond);

void BM_RefuseAFileOverTheLimits(benchmark::State& state) {
    // The 22-level doubling file: 4 million display objects if it were built.
    std::string xml = "<library>";
    for (int i = 0; i < 22; ++i) {
        const std::string next = "b.d" + std::to_string(i + 1);
        xml += "<symbol name=\"b.d" + std::to_string(i) + "\"><rect width=\"2\" height=\"2\" fill=\"#336699\"/>";
        if (i + 1 < 22) xml += "<child symbol=\"" + next + "\"/><child symbol=\"" + next + "\"/>";
        xml += "</symbol>";
    }
    xml += "</library>";
    for (auto _ : state) benchmark::DoNotOptimize(LibraryFile::parse(xml));
}
BENCHMARK(BM_RefuseAFileOverTheLimits)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
