#pragma once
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
class ToneSynth {
public:
    static constexpr double MAX_LENGTH_MS = 5 * 60 * 1000;

    // `lengthMs` < 0: as long as the last tone; lengths are capped at MAX_LENGTH_MS.
    static std::shared_ptr<const PcmData> render(const std::vector<Tone>& tones, double lengthMs = -1,
                                                 int sampleRate = 44100, uint32_t noiseSeed = 1);
};

} // namespace platform
