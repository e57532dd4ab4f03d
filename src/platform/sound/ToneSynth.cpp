#include "platform/sound/ToneSynth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

double waveAt(Tone::Wave wave, double phase, uint32_t& noise) {
    const double p = phase - std::floor(phase); // 0..1
    switch (wave) {
    case Tone::Wave::Sine: return std::sin(2 * std::numbers::pi * p);
    case Tone::Wave::Square: return p < 0.5 ? 1.0 : -1.0;
    case Tone::Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Tone::Wave::Saw: return 2 * p - 1;
    case Tone::Wave::Noise:
        noise = noise * 1664525u + 1013904223u;
        return static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
    }
    return 0;
}

double envelope(const Tone& tone, double t) {
    double gain = 1;
    if (tone.attackMs > 0 && t < tone.attackMs) gain = t / tone.attackMs;
    const double left = tone.durationMs - t;
    if (tone.releaseMs > 0 && left < tone.releaseMs) gain = std::min(gain, std::max(0.0, left / tone.releaseMs));
    return gain;
}

void addTone(std::vector<double>& mix, const Tone& tone, int rate, uint32_t& noise) {
    const double msPerSample = 1000.0 / rate;
    const auto first = static_cast<size_t>(std::max(0.0, tone.startMs) / msPerSample);
    const auto count = static_cast<size_t>(std::max(0.0, tone.durationMs) / msPerSample);
    const double f1 = tone.endFrequency >= 0 ? tone.endFrequency : tone.frequency;
    double phase = 0;
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) * msPerSample;
        const double along = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0;
        mix[first + i] += tone.volume * envelope(tone, t) * waveAt(tone.wave, phase, noise);
        phase += (tone.frequency + (f1 - tone.frequency) * along) / rate;
    }
}

} // namespace

std::shared_ptr<const PcmData> ToneSynth::render(const std::vector<Tone>& tones, double lengthMs, int sampleRate,
                                                 uint32_t noiseSeed) {
    auto pcm = std::make_shared<PcmData>();
    pcm->sampleRate = std::clamp(sampleRate, 8000, 96000);
    pcm->channels = 1;
    if (lengthMs < 0) {
        lengthMs = 0;
        for (const Tone& t : tones) lengthMs = std::max(lengthMs, std::max(0.0, t.startMs) + std::max(0.0, t.durationMs));
    }
    lengthMs = std::min(lengthMs, MAX_LENGTH_MS);
    std::vector<double> mix(static_cast<size_t>(lengthMs * pcm->sampleRate / 1000.0), 0.0);
    uint32_t noise = noiseSeed;
    for (const Tone& t : tones) addTone(mix, t, pcm->sampleRate, noise);
    pcm->samples.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        pcm->samples[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i], -1.0, 1.0) * 32767));
    return pcm;
}

} // namespace platform
