#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sound/Sound.hpp"

namespace platform {

// One voice of a synthesised sound: a wave with a linear attack and release, optionally sliding
// in pitch from `frequency` to `endFrequency`.
struct Tone {
    enum class Wave { Sine, Square, Triangle, Saw, Noise };
    Wave wave = Wave::Sine;
    double startMs = 0;
    double durationMs = 100;
    double frequency = 440;    // Hz
    double endFrequency = -1;  // Hz at the end; < 0 keeps `frequency`
    double volume = 0.5;       // peak amplitude, 0..1
    double attackMs = 5;
    double releaseMs = 30;
};

// Renders tones into mono 16-bit PCM. The tones are mixed and clipped; noise comes from its own
// seeded generator, so rendering never touches the program's random source.
//
// Any number is accepted: times that are negative, not finite or past the sound's end are
// clamped before they become sample positions, so the cost of a render is bounded by the
// sound's length (at most MAX_LENGTH_MS) times the number of tones, and work() says exactly how
// many tone samples a render computes.
class ToneSynth {
public:
    static constexpr double MAX_LENGTH_MS = 5 * 60 * 1000;

    // `lengthMs` < 0: as long as the last tone; lengths are capped at MAX_LENGTH_MS.
    static std::shared_ptr<const PcmData> render(const std::vector<Tone>& tones, double lengthMs = -1,
                                                 int sampleRate = 44100, uint32_t noiseSeed = 1);
    // The number of samples the sound will have (the same length rules as render()).
    static size_t lengthSamples(const std::vector<Tone>& tones, double lengthMs = -1, int sampleRate = 44100);
    // The number of tone samples render() computes: each tone's samples that fall inside the sound.
    static size_t work(const std::vector<Tone>& tones, double lengthMs = -1, int sampleRate = 44100);
};

} // namespace platform
