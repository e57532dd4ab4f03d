/*
 * Mixes mono tones into separate left and right float buffers, then converts them to interleaved
 * 16-bit stereo. A tone is rendered into a scratch buffer, weighted by its pan and added at its
 * start frame. Sums may exceed full scale while mixing, since clipping happens only in the
 * conversion, so fades and scaling must come before it.
 */
#include "res/sound/Track.hpp"

#include <algorithm>
#include <cmath>

#include "res/sound/Synth.hpp"

namespace velmora::res {

namespace {
constexpr double QUARTER_PI = 0.78539816339744830962;

// The inner loop of all mixing; the buffers never overlap.
// Written as fixed blocks of 8 so that the compiler vectorises it at the usual -O2.
void addScaled(float* __restrict to, const float* __restrict from, float gain, size_t count) {
    constexpr size_t BLOCK = 8;
    size_t i = 0;
    for (; i + BLOCK <= count; i += BLOCK)
        for (size_t k = 0; k < BLOCK; ++k) to[i + k] += from[i + k] * gain;
    for (; i < count; ++i) to[i] += from[i] * gain;
}
} // namespace

Track::Track(size_t frames, bool circular) : left_(frames, 0.0f), right_(frames, 0.0f), circular_(circular) {}

float Track::panLeft(double pan) {
    // Constant-power panning: the squares of both gains add up to 1. Centre (0) gives cos and sin
    // of a quarter pi, about 0.707 each; -1 gives 1 and 0.
    return static_cast<float>(std::cos((std::clamp(pan, -1.0, 1.0) + 1.0) * QUARTER_PI));
}

float Track::panRight(double pan) {
    return static_cast<float>(std::sin((std::clamp(pan, -1.0, 1.0) + 1.0) * QUARTER_PI));
}

void Track::addTone(const Tone& tone, double gain) {
    Synth::render(tone, scratch_);
    auto g = static_cast<float>(gain);
    mixMono(scratch_, Synth::framesOf(tone.start), g * panLeft(tone.pan), g * panRight(tone.pan));
}

void Track::mixMono(const std::vector<float>& mono, size_t at, float gainLeft, float gainRight) {
    size_t n = frames();
    if (n == 0) return;
    size_t done = 0;
    if (circular_) at %= n;
    while (done < mono.size() && at < n) {
        size_t run = std::min(mono.size() - done, n - at);
        addScaled(left_.data() + at, mono.data() + done, gainLeft, run);
        addScaled(right_.data() + at, mono.data() + done, gainRight, run);
        done += run;
        // A circular track carries on at frame 0, so with 10 frames, 5 samples placed at 8 fill 8
        // and 9, then 0 to 2. Otherwise the tail is cut off.
        at = circular_ ? 0 : n;
    }
}

void Track::mix(const Track& other, float gain) {
    // Both tracks are aligned at frame 0 and the longer one's excess is ignored; nothing wraps,
    // even when circular.
    size_t n = std::min(frames(), other.frames());
    for (size_t i = 0; i < n; ++i) {
        left_[i] += other.left_[i] * gain;
        right_[i] += other.right_[i] * gain;
    }
}

void Track::fadeOut(double seconds) {
    size_t n = std::min(frames(), Synth::framesOf(seconds));
    if (n == 0) return;
    size_t first = frames() - n;
    for (size_t i = 0; i < n; ++i) {
        // Reaches exactly zero on the last sample.
        float g = static_cast<float>(n - 1 - i) / static_cast<float>(n);
        // Squared for a soft tail: over 4 frames the gains are 0.5625, 0.25, 0.0625 and 0.
        left_[first + i] *= g * g;
        right_[first + i] *= g * g;
    }
}

double Track::peak() const {
    float p = 0;
    for (float s : left_) p = std::max(p, std::abs(s));
    for (float s : right_) p = std::max(p, std::abs(s));
    return p;
}

void Track::scale(double gain) {
    const auto g = static_cast<float>(gain);
    for (float& s : left_) s *= g;
    for (float& s : right_) s *= g;
}

platform::PcmData Track::toPcm() const { return quantised(32767.0); }

platform::PcmData Track::toPcm(double peakDb) const {
    double p = peak();
    // Peak 0.5 at -20 dB gives 32767 * 0.1 / 0.5 = 6553.4, so that peak becomes 3277. Silence
    // takes scale 0, avoiding a division by zero.
    return quantised(p > 0 ? 32767.0 * std::pow(10.0, std::min(peakDb, 0.0) / 20.0) / p : 0.0);
}

platform::PcmData Track::quantised(double scale) const {
    platform::PcmData pcm;
    pcm.sampleRate = Synth::SAMPLE_RATE;
    pcm.channels = 2;
    pcm.samples.resize(frames() * 2);
    auto quantise = [scale](float s) {
        double v = std::clamp(double(s) * scale, -32767.0, 32767.0);
        return static_cast<int16_t>(v >= 0 ? v + 0.5 : v - 0.5); // rounds half away from zero
    };
    for (size_t i = 0; i < frames(); ++i) {
        pcm.samples[2 * i] = quantise(left_[i]);
        pcm.samples[2 * i + 1] = quantise(right_[i]);
    }
    return pcm;
}

} // namespace velmora::res
