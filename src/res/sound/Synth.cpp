#include "res/sound/Synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace velmora::res {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double FS = Synth::SAMPLE_RATE;
// Filter coefficients are recomputed this often while the cutoff glides: tan() per sample
// would cost more than the rest of the voice.
constexpr size_t FILTER_UPDATE_FRAMES = 32;

// One period of a sine, read with linear interpolation (error far below 16-bit resolution).
class SineTable {
public:
    static constexpr size_t SIZE = 4096;
    SineTable() {
        for (size_t i = 0; i <= SIZE; ++i) values_[i] = static_cast<float>(std::sin(2 * PI * double(i) / SIZE));
    }
    float at(double phase) const { // phase in [0, 1)
        double pos = phase * SIZE;
        auto i = static_cast<size_t>(pos);
        auto frac = static_cast<float>(pos - double(i));
        return values_[i] + (values_[i + 1] - values_[i]) * frac;
    }

private:
    std::array<float, SIZE + 1> values_{};
};

const SineTable& sineTable() {
    static const SineTable table;
    return table;
}

// Small deterministic generator for noise and crackle (xorshift32).
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float next() { // uniform in [-1, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
    float unit() { return 0.5f * (next() + 1.0f); }

private:
    uint32_t state_;
};

// Softens the step of a naive saw or square at its discontinuity, so bright waves don't alias
// into harsh, inharmonic whistles.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Zero-delay-feedback state-variable filter: stable at any cutoff, with low, band and high outputs.
class StateVariableFilter {
public:
    StateVariableFilter(Tone::Filter mode, double q) : mode_(mode), k_(1.0 / std::max(q, 0.1)) {}
    void setCutoff(double hz) {
        double g = std::tan(PI * std::clamp(hz, 20.0, 0.45 * FS) / FS);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    double process(double v0) {
        double v3 = v0 - ic2_;
        double v1 = a1_ * ic1_ + a2_ * v3;
        double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (mode_) {
        case Tone::Filter::LowPass: return v2;
        case Tone::Filter::BandPass: return k_ * v1; // unity gain at the centre
        case Tone::Filter::HighPass: return v0 - k_ * v1 - v2;
        }
        return v2;
    }

private:
    Tone::Filter mode_;
    double k_;
    double a1_ = 0, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0;
};

// Envelope stepped one sample at a time (no exp() per sample).
class EnvelopeStepper {
public:
    explicit EnvelopeStepper(const Tone& tone)
        : env_(tone.env),
          attackFrames_(std::max<size_t>(1, Synth::framesOf(tone.env.attack))),
          gateFrames_(Synth::framesOf(tone.gate)),
          releaseFrames_(std::max<size_t>(1, Synth::framesOf(tone.env.release))),
          decayFactor_(tone.env.decay > 0 ? std::exp(-1.0 / (tone.env.decay * FS)) : 0.0) {}

    double next() {
        double level;
        if (frame_ < gateFrames_) {
            level = held();
            releaseFrom_ = level;
        } else {
            double r = double(frame_ - gateFrames_) / double(releaseFrames_);
            level = r >= 1 ? 0.0 : releaseFrom_ * (1 - r) * (1 - r);
        }
        ++frame_;
        return level;
    }

private:
    double held() {
        if (frame_ < attackFrames_) return double(frame_) / double(attackFrames_);
        double level = env_.sustain + (1 - env_.sustain) * fall_;
        fall_ *= decayFactor_;
        return level;
    }

    Tone::Envelope env_;
    size_t attackFrames_, gateFrames_, releaseFrames_;
    double decayFactor_;
    double fall_ = 1.0;
    double releaseFrom_ = 0.0;
    size_t frame_ = 0;
};

// Exponential glide from `from` to `to` over `frames` samples, then holding `to`.
class Glide {
public:
    Glide(double from, double to, size_t frames)
        : value_(from), target_(to > 0 ? to : from), frames_(frames),
          factor_(to > 0 && frames > 0 && from > 0 ? std::pow(to / from, 1.0 / double(frames)) : 1.0) {}
    double next() {
        double v = value_;
        if (frame_ < frames_) {
            value_ *= factor_;
            ++frame_;
        } else {
            value_ = target_;
        }
        return v;
    }
    bool moving() const { return frame_ < frames_ && factor_ != 1.0; }

private:
    double value_, target_;
    size_t frames_;
    double factor_;
    size_t frame_ = 0;
};

template <Tone::Wave WAVE>
double oscillator(const SineTable& sine, double phase, double dt, double pulseWidth, NoiseSource& noise) {
    if constexpr (WAVE == Tone::Wave::Sine) {
        return sine.at(phase);
    } else if constexpr (WAVE == Tone::Wave::Saw) {
        return 2.0 * phase - 1.0 - polyBlep(phase, dt);
    } else if constexpr (WAVE == Tone::Wave::Square) {
        double shifted = phase + 1.0 - pulseWidth;
        if (shifted >= 1.0) shifted -= 1.0;
        // Less the pulse's mean, so narrow pulses carry no offset into the mix.
        return (phase < pulseWidth ? 1.0 : -1.0) + polyBlep(phase, dt) - polyBlep(shifted, dt) - (2.0 * pulseWidth - 1.0);
    } else if constexpr (WAVE == Tone::Wave::Triangle) {
        return 4.0 * std::abs(phase - 0.5) - 1.0;
    } else {
        return noise.next();
    }
}

// 2^x for the small exponents of vibrato (|x| <= 1): a short series, within a fraction of a
// cent, much cheaper than exp2() per sample.
double smallExp2(double x) {
    double y = x * 0.69314718055994531; // ln 2
    return 1.0 + y * (1.0 + y * (0.5 + y * (1.0 / 6 + y * (1.0 / 24 + y * (1.0 / 120 + y / 720)))));
}

// Random level that jumps `rate` times a second: sparse loud pops over a quiet bed.
class Crackle {
public:
    Crackle(double rate, uint32_t seed)
        : period_(rate > 0 ? std::max<size_t>(1, size_t(FS / rate)) : 0), noise_(seed * 2654435761u + 7) {}
    double next() {
        if (period_ == 0) return 1.0;
        if (count_ == 0) {
            double u = noise_.unit();
            target_ = 0.15 + 0.85 * u * u * u;
            count_ = period_;
        }
        --count_;
        level_ += (target_ - level_) * 0.05; // smoothed, so the jumps don't click
        return level_;
    }

private:
    size_t period_;
    NoiseSource noise_;
    size_t count_ = 0;
    double target_ = 1.0;
    double level_ = 0.0;
};

} // namespace

size_t Synth::framesOf(double seconds) {
    return seconds <= 0 ? 0 : static_cast<size_t>(std::lround(seconds * FS));
}

double Synth::midiToHz(double midi) {
    return 440.0 * std::exp2((midi - 69.0) / 12.0);
}

namespace {

template <Tone::Wave WAVE>
void renderWave(const Tone& tone, std::vector<float>& out) {
    const SineTable& sine = sineTable();
    size_t frames = out.size();
    size_t glideFrames = Synth::framesOf(tone.glide > 0 ? tone.glide : tone.gate);

    EnvelopeStepper envelope(tone);
    Glide pitch(tone.freq, tone.freqEnd, glideFrames);
    Glide cutoff(tone.cutoff, tone.cutoffEnd, glideFrames);
    NoiseSource noise(tone.seed);
    Crackle crackle(tone.crackleHz, tone.seed);
    StateVariableFilter filter(tone.filter, tone.resonance);
    bool filtered = tone.cutoff > 0;
    if (filtered) filter.setCutoff(tone.cutoff);

    bool vibrato = tone.vibratoHz > 0 && tone.vibratoSemitones != 0;
    bool tremolo = tone.tremoloHz > 0 && tone.tremoloDepth > 0;
    double phase = 0, vibratoPhase = 0, tremoloPhase = 0;
    const double vibratoStep = tone.vibratoHz / FS, tremoloStep = tone.tremoloHz / FS;
    const double vibratoOctaves = std::clamp(tone.vibratoSemitones / 12.0, -1.0, 1.0);

    for (size_t i = 0; i < frames; ++i) {
        double hz = pitch.next();
        if (vibrato) {
            hz *= smallExp2(vibratoOctaves * sine.at(vibratoPhase));
            vibratoPhase += vibratoStep;
            if (vibratoPhase >= 1.0) vibratoPhase -= 1.0;
        }
        double dt = std::min(hz / FS, 0.5);
        double sample = oscillator<WAVE>(sine, phase, dt, tone.pulseWidth, noise);
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;

        if (filtered) {
            bool sweeping = cutoff.moving();
            double hzCut = cutoff.next();
            if (sweeping && i % FILTER_UPDATE_FRAMES == 0) filter.setCutoff(hzCut);
            sample = filter.process(sample);
        }
        double level = envelope.next() * tone.gain * crackle.next();
        if (tremolo) {
            level *= 1.0 - tone.tremoloDepth * 0.5 * (1.0 + sine.at(tremoloPhase));
            tremoloPhase += tremoloStep;
            if (tremoloPhase >= 1.0) tremoloPhase -= 1.0;
        }
        out[i] = static_cast<float>(sample * level);
    }
}

} // namespace

void Synth::render(const Tone& tone, std::vector<float>& out) {
    out.resize(framesOf(tone.length()));
    switch (tone.wave) {
    case Tone::Wave::Sine: renderWave<Tone::Wave::Sine>(tone, out); break;
    case Tone::Wave::Square: renderWave<Tone::Wave::Square>(tone, out); break;
    case Tone::Wave::Saw: renderWave<Tone::Wave::Saw>(tone, out); break;
    case Tone::Wave::Triangle: renderWave<Tone::Wave::Triangle>(tone, out); break;
    case Tone::Wave::Noise: renderWave<Tone::Wave::Noise>(tone, out); break;
    }
}

} // namespace velmora::res
