#pragma once
// Measurements on synthesised PCM for the sound tests: levels, pitch and smoothness.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/sound/Sound.hpp"

namespace sound_test {

constexpr double RATE = 44100.0;

inline size_t framesAt(double seconds) { return static_cast<size_t>(seconds * RATE); }

inline double dbfs(double linear) { return linear > 0 ? 20.0 * std::log10(linear) : -200.0; }

// One channel as floats in [-1, 1].
inline std::vector<double> channel(const platform::PcmData& pcm, int which) {
    std::vector<double> out(pcm.frames());
    for (size_t i = 0; i < out.size(); ++i) out[i] = pcm.samples[i * 2 + size_t(which)] / 32768.0;
    return out;
}

// The mean of both channels over [from, from + count) frames (clamped to the sound).
inline std::vector<double> mono(const platform::PcmData& pcm, size_t from = 0, size_t count = SIZE_MAX) {
    size_t end = std::min(pcm.frames(), count == SIZE_MAX ? pcm.frames() : from + count);
    std::vector<double> out;
    for (size_t i = from; i < end; ++i) out.push_back((pcm.samples[2 * i] + pcm.samples[2 * i + 1]) / 65536.0);
    return out;
}

inline double peak(const std::vector<double>& x) {
    double p = 0;
    for (double v : x) p = std::max(p, std::abs(v));
    return p;
}

inline int peakSample(const platform::PcmData& pcm) {
    int p = 0;
    for (int16_t s : pcm.samples) p = std::max(p, std::abs(int(s)));
    return p;
}

inline double peakDb(const platform::PcmData& pcm) { return dbfs(peakSample(pcm) / 32768.0); }

inline double rms(const std::vector<double>& x) {
    double sum = 0;
    for (double v : x) sum += v * v;
    return x.empty() ? 0 : std::sqrt(sum / double(x.size()));
}

inline double mean(const std::vector<double>& x) {
    double sum = 0;
    for (double v : x) sum += v;
    return x.empty() ? 0 : sum / double(x.size());
}

inline double percentile(std::vector<double> x, double p) {
    if (x.empty()) return 0;
    size_t k = std::min(x.size() - 1, static_cast<size_t>(p * double(x.size() - 1)));
    std::nth_element(x.begin(), x.begin() + long(k), x.end());
    return x[k];
}

// The fundamental of a window by normalised autocorrelation: the shortest lag whose
// correlation comes within 10% of the best one (so a note is not mistaken for its lower
// octave). 0 when nothing periodic is found.
inline double pitchHz(const std::vector<double>& x, double minHz = 50, double maxHz = 2500) {
    auto minLag = size_t(RATE / maxHz), maxLag = std::min(x.size() / 2, size_t(RATE / minHz));
    std::vector<double> r(maxLag + 1, 0.0);
    double best = 0;
    for (size_t lag = minLag; lag <= maxLag; ++lag) {
        double num = 0, ea = 0, eb = 0;
        for (size_t i = 0; i + lag < x.size(); ++i) {
            num += x[i] * x[i + lag];
            ea += x[i] * x[i];
            eb += x[i + lag] * x[i + lag];
        }
        r[lag] = ea > 0 && eb > 0 ? num / std::sqrt(ea * eb) : 0;
        best = std::max(best, r[lag]);
    }
    if (best < 0.5) return 0;
    for (size_t lag = minLag + 1; lag < maxLag; ++lag) {
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            // Between samples: the top of the parabola through the peak and its neighbours.
            double a = r[lag - 1], b = r[lag], c = r[lag + 1];
            double denominator = a - 2 * b + c;
            double shift = denominator < 0 ? 0.5 * (a - c) / denominator : 0.0;
            return RATE / (double(lag) + shift);
        }
    }
    return 0;
}

// |x[i+1] - x[i]| over the whole signal: the size of ordinary sample-to-sample steps.
inline std::vector<double> steps(const std::vector<double>& x) {
    std::vector<double> out;
    for (size_t i = 0; i + 1 < x.size(); ++i) out.push_back(std::abs(x[i + 1] - x[i]));
    return out;
}

// |x[i+1] - 2 x[i] + x[i-1]|: a change of slope, which a click shows even when the values meet.
inline std::vector<double> bends(const std::vector<double>& x) {
    std::vector<double> out;
    for (size_t i = 1; i + 1 < x.size(); ++i) out.push_back(std::abs(x[i + 1] - 2 * x[i] + x[i - 1]));
    return out;
}

// Normalised correlation of two signals over their common length.
inline double correlation(const std::vector<double>& a, const std::vector<double>& b) {
    size_t n = std::min(a.size(), b.size());
    double num = 0, ea = 0, eb = 0;
    for (size_t i = 0; i < n; ++i) {
        num += a[i] * b[i];
        ea += a[i] * a[i];
        eb += b[i] * b[i];
    }
    return ea > 0 && eb > 0 ? num / std::sqrt(ea * eb) : 0;
}

} // namespace sound_test
