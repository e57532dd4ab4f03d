/*
 * Adds each tone into a buffer of doubles, then clips the sum and scales it to 16 bits. Times
 * become sample positions through samplesAt() and spanOf(), which work() shares with the
 * rendering, so its count matches the samples computed. One noise state runs through all tones in
 * list order, so reordering noise tones changes the result.
 */
#include "platform/sound/ToneSynth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

int clampedRate(int sampleRate) { return std::clamp(sampleRate, 8000, 96000); }

// A time as a sample position, clamped to [0, limit]: the cast is made only on a value that
// fits, whatever the time was (negative, huge or not a number).
size_t samplesAt(double ms, int rate, size_t limit) {
    if (!(ms > 0)) return 0; // also NaN
    // 10 ms at 44100 Hz is position 441; fractions are cut off.
    const double exact = ms * rate / 1000.0;
    if (!(exact < static_cast<double>(limit))) return limit;
    return static_cast<size_t>(exact);
}

double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

// A time within [0, MAX_LENGTH_MS]; a time that is not a number counts as 0.
double clampedMs(double ms) { return std::isnan(ms) ? 0 : std::clamp(ms, 0.0, ToneSynth::MAX_LENGTH_MS); }

// A negative length means automatic: tones at 0 for 100 ms and at 50 for 200 ms give max(100, 250)
// = 250. A length that is not a number gives an empty sound instead.
double soundLengthMs(const std::vector<Tone>& tones, double lengthMs) {
    if (std::isnan(lengthMs)) lengthMs = 0;
    if (lengthMs < 0) {
        lengthMs = 0;
        for (const Tone& t : tones) lengthMs = std::max(lengthMs, clampedMs(t.startMs) + clampedMs(t.durationMs));
    }
    return std::min(lengthMs, ToneSynth::MAX_LENGTH_MS);
}

// Where a tone's samples fall in a mix of `length` samples.
struct Span {
    size_t first, count;
};

Span spanOf(const Tone& tone, int rate, size_t length) {
    const size_t first = samplesAt(tone.startMs, rate, length);
    const size_t count = samplesAt(tone.durationMs, rate, length);
    // first is at most length, so the unsigned subtraction can't wrap. A tone of 300 samples
    // starting at 900 in a mix of 1000 keeps 100.
    return {first, std::min(count, length - first)};
}

// Phase counts in cycles and only its fraction matters. The triangle starts at -1, reaches 1 at p
// = 0.5 and falls back. Noise ignores the phase and moves its state on by one step per sample.
double waveAt(Tone::Wave wave, double phase, uint32_t& noise) {
    const double p = phase - std::floor(phase); // 0..1
    switch (wave) {
    case Tone::Wave::Sine: return std::sin(2 * std::numbers::pi * p);
    case Tone::Wave::Square: return p < 0.5 ? 1.0 : -1.0;
    case Tone::Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Tone::Wave::Saw: return 2 * p - 1;
    case Tone::Wave::Noise:
        noise = noise * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23 give 0 to just under 2, so the result lies in [-1, 1).
        return static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
    }
    return 0;
}

double envelope(const Tone& tone, double t) {
    double gain = 1;
    if (tone.attackMs > 0 && t < tone.attackMs) gain = t / tone.attackMs;
    const double left = tone.durationMs - t;
    // The smaller gain wins where attack and release overlap. With 20 ms, attack 5 and release 30,
    // t = 4 gives min(0.8, 16 / 30), about 0.53, so a short tone may never reach its full volume.
    if (tone.releaseMs > 0 && left < tone.releaseMs) gain = std::min(gain, std::max(0.0, left / tone.releaseMs));
    return gain;
}

void addTone(std::vector<double>& mix, const Tone& tone, int rate, uint32_t& noise) {
    const Span span = spanOf(tone, rate, mix.size());
    // The pitch slides over the whole tone, also when the sound's end cuts it short.
    const size_t full = samplesAt(tone.durationMs, rate, static_cast<size_t>(ToneSynth::MAX_LENGTH_MS * rate / 1000));
    const double msPerSample = 1000.0 / rate;
    const double f0 = finiteOr(tone.frequency, 0);
    // An end frequency that is not a number fails the comparison and keeps f0; an infinite one
    // becomes 0.
    const double f1 = tone.endFrequency >= 0 ? finiteOr(tone.endFrequency, 0) : f0;
    const double volume = std::clamp(finiteOr(tone.volume, 0), 0.0, 1.0);
    double phase = 0;
    for (size_t i = 0; i < span.count; ++i) {
        const double t = static_cast<double>(i) * msPerSample;
        // Dividing by full - 1 puts the last sample exactly on f1: for 5 samples, 0, 0.25, 0.5,
        // 0.75, 1. A single sample would divide by zero, hence the check.
        const double along = full > 1 ? static_cast<double>(i) / static_cast<double>(full - 1) : 0;
        mix[span.first + i] += volume * envelope(tone, t) * waveAt(tone.wave, phase, noise);
        // Summed step by step, so the wave stays continuous while the pitch slides.
        phase += (f0 + (f1 - f0) * along) / rate;
    }
}

} // namespace

size_t ToneSynth::lengthSamples(const std::vector<Tone>& tones, double lengthMs, int sampleRate) {
    const int rate = clampedRate(sampleRate);
    // At most 300000 ms * 96000 / 1000 = 28,800,000 samples.
    return static_cast<size_t>(soundLengthMs(tones, lengthMs) * rate / 1000.0);
}

size_t ToneSynth::work(const std::vector<Tone>& tones, double lengthMs, int sampleRate) {
    const int rate = clampedRate(sampleRate);
    const size_t length = lengthSamples(tones, lengthMs, rate);
    size_t total = 0;
    for (const Tone& t : tones) total += spanOf(t, rate, length).count;
    return total;
}

std::shared_ptr<const PcmData> ToneSynth::render(const std::vector<Tone>& tones, double lengthMs, int sampleRate,
                                                 uint32_t noiseSeed) {
    auto pcm = std::make_shared<PcmData>();
    pcm->sampleRate = clampedRate(sampleRate);
    pcm->channels = 1;
    std::vector<double> mix(lengthSamples(tones, lengthMs, pcm->sampleRate), 0.0);
    uint32_t noise = noiseSeed;
    for (const Tone& t : tones) addTone(mix, t, pcm->sampleRate, noise);
    pcm->samples.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        // Even finite frequencies can overflow in the slide and leave a sample that is not finite;
        // it becomes silence, since lround() has no defined result for it.
        const double v = std::isfinite(mix[i]) ? std::clamp(mix[i], -1.0, 1.0) : 0.0;
        pcm->samples[i] = static_cast<int16_t>(std::lround(v * 32767));
    }
    return pcm;
}

} // namespace platform
