// Synthesis cost of the built-in sound library: every effect, and each music piece; and the cost
// of mixing one device buffer (1024 frames) of the voices that play at once, with its limiter.
//
// Run with --export-wav=DIR to also write every sound as a WAV file into DIR (for listening
// and for checking with audio tools).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sound/VoiceMix.hpp"
#include "res/sound/Mastering.hpp"
#include "res/sound/MusicPieces.hpp"
#include "res/sound/Sequencer.hpp"
#include "res/sound/SoundCatalogue.hpp"
#include "res/sound/SoundLibrary.hpp"

namespace {

using velmora::res::SoundCatalogue;

void BM_SynthesiseAllEffects(benchmark::State& state) {
    size_t frames = 0;
    for (auto _ : state) {
        // Reset on each pass, so the total covers one run through the effects however many
        // iterations the library chooses.
        frames = 0;
        for (int id : SoundCatalogue::effectIds()) {
            auto pcm = SoundCatalogue::synthesise(id);
            frames += pcm.frames();
            benchmark::DoNotOptimize(pcm.samples.data());
        }
    }
    state.counters["audio_s"] = double(frames) / 44100.0;
}
BENCHMARK(BM_SynthesiseAllEffects)->Unit(benchmark::kMillisecond);

// The audio thread's work for one buffer: every voice summed, the bus limited. Loud squares, so
// the limiter works all the time.
void BM_MixOneBuffer(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    constexpr size_t FRAMES = 1024;
    // One second of interleaved stereo: 88200 values, handed to each voice below as 44100 frames.
    auto samples = std::make_shared<std::vector<int16_t>>(44100 * 2);
    // The sign flips every 80 values, which is 40 stereo frames, so a full wave lasts 80 frames:
    // about 551 Hz at 44100 frames a second.
    for (size_t i = 0; i < samples->size(); ++i) (*samples)[i] = (i / 80) % 2 ? -30000 : 30000;
    platform::VoiceMix mix(2, 44100, voices);
    // Voice numbers run from 1 to the benchmark's argument, and all the voices share the one block
    // of samples.
    for (int v = 1; v <= voices; ++v)
        mix.add(static_cast<platform::SoundBackend::Voice>(v), {samples, samples->data(), samples->size() / 2},
                INT32_MAX, 0.8, 0);
    std::vector<int16_t> out(FRAMES * 2);
    for (auto _ : state) {
        mix.mix(out.data(), FRAMES);
        benchmark::DoNotOptimize(out.data());
    }
    // Counts frames, not buffers, so the reported rate compares directly with the 44100 frames a
    // second that playback uses. One buffer of 1024 frames lasts about 23 ms.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * FRAMES);
}
BENCHMARK(BM_MixOneBuffer)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_SynthesiseMusic(benchmark::State& state) {
    int id = int(state.range(0));
    size_t frames = 0;
    for (auto _ : state) {
        auto pcm = SoundCatalogue::synthesise(id);
        frames = pcm.frames();
        benchmark::DoNotOptimize(pcm.samples.data());
    }
    state.counters["audio_s"] = double(frames) / 44100.0;
}
BENCHMARK(BM_SynthesiseMusic)->Arg(100)->Arg(101)->Arg(102)->Unit(benchmark::kMillisecond);

void BM_SynthesiseEverything(benchmark::State& state) {
    // The temporary sound lives until the end of the full expression, so its data pointer is still
    // valid inside the call.
    for (auto _ : state)
        for (int id : SoundCatalogue::allIds()) benchmark::DoNotOptimize(SoundCatalogue::synthesise(id).samples.data());
}
BENCHMARK(BM_SynthesiseEverything)->Unit(benchmark::kMillisecond);

// The share of a music piece's synthesis spent bringing it to its level under the ceiling.
void BM_MasterMusic(benchmark::State& state) {
    using namespace velmora::res;
    const int id = int(state.range(0));
    // An id that is neither the menu's nor the battle's falls through to the third theme.
    const Score score = id == SoundCatalogue::MENU_MUSIC     ? MusicPieces::menuTheme()
                        : id == SoundCatalogue::BATTLE_MUSIC ? MusicPieces::battleTheme()
                                                             : MusicPieces::thirdTheme();
    // Rendered once, outside the loop, so that only mastering is timed.
    const Track rendered = Sequencer::render(score);
    for (auto _ : state) {
        // Mastering changes the track in place, so each iteration needs a fresh copy, or it would
        // work on an already mastered one. The clock is paused to keep the copy out of the result.
        state.PauseTiming();
        Track loop = rendered;
        state.ResumeTiming();
        Mastering::apply(loop, {SoundCatalogue::MUSIC_RMS_DB, SoundCatalogue::MUSIC_CEILING_DB, 0.0});
        benchmark::DoNotOptimize(loop.leftSamples().data());
    }
}
BENCHMARK(BM_MasterMusic)->Arg(100)->Arg(101)->Arg(102)->Unit(benchmark::kMillisecond);

// Writes the lowest bytes of the value, least significant first, whatever the machine's byte
// order: 44100 (0xAC44) in 4 bytes becomes 44 AC 00 00.
void putLE(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xFF));
}

// A canonical 44-byte-header PCM WAV.
void writeWav(const std::filesystem::path& path, const platform::PcmData& pcm) {
    std::ofstream out(path, std::ios::binary);
    auto dataBytes = uint32_t(pcm.samples.size() * sizeof(int16_t));
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes of tag and length, hence 44 - 8 = 36 plus the data.
    putLE(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    // The format block is 16 bytes long, and the 1 after it marks uncompressed PCM.
    putLE(out, 16, 4);
    putLE(out, 1, 2);
    putLE(out, uint32_t(pcm.channels), 2);
    putLE(out, uint32_t(pcm.sampleRate), 4);
    // Bytes per second, then bytes per frame: 176400 and 4 for 16-bit stereo at 44100.
    putLE(out, uint32_t(pcm.sampleRate * pcm.channels * 2), 4);
    putLE(out, uint32_t(pcm.channels * 2), 2);
    putLE(out, 16, 2);
    out.write("data", 4);
    putLE(out, dataBytes, 4);
    for (int16_t s : pcm.samples) putLE(out, uint16_t(s), 2);
}

void exportWavs(const std::string& dir) {
    std::filesystem::create_directories(dir);
    for (int id : SoundCatalogue::allIds()) {
        auto path = std::filesystem::path(dir) / ("Sound" + std::to_string(id) + ".wav");
        writeWav(path, SoundCatalogue::synthesise(id));
        std::printf("wrote %s\n", path.c_str());
    }
}

} // namespace

// The export runs while the arguments are scanned, before any benchmark, and the benchmarks still
// follow it. Its flag is kept out of the list passed on, because the library would report it as
// unrecognised and the program would exit with 1.
int main(int argc, char** argv) {
    std::vector<char*> args;
    const char* flag = "--export-wav=";
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) exportWavs(argv[i] + std::strlen(flag));
        else args.push_back(argv[i]);
    }
    int count = int(args.size());
    // Removes the flags the library knows and lowers the count, so whatever remains after the
    // program name is unrecognised.
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
