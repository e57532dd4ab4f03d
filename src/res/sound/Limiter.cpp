#include "res/sound/Limiter.hpp"

#include <algorithm>
#include <cmath>

#include "res/sound/Synth.hpp"

namespace velmora::res {

namespace {

// Below this the release has come back to full gain (a millionth of a decibel).
constexpr double RECOVERED = 1e-7;

// Minimum of every run of `width` values (van Herk / Gil-Werman: a running minimum forwards
// and backwards within blocks of `width`, so each window is the minimum of two lookups).
std::vector<float> slidingMinima(const std::vector<float>& values, size_t width) {
    const size_t n = values.size();
    std::vector<float> forward(n), backward(n);
    for (size_t block = 0; block < n; block += width) {
        const size_t end = std::min(n, block + width);
        forward[block] = values[block];
        for (size_t j = block + 1; j < end; ++j) forward[j] = std::min(forward[j - 1], values[j]);
        backward[end - 1] = values[end - 1];
        for (size_t j = end - 1; j-- > block;) backward[j] = std::min(backward[j + 1], values[j]);
    }
    std::vector<float> minima(n + 1 - width);
    for (size_t s = 0; s < minima.size(); ++s) minima[s] = std::min(backward[s], forward[s + width - 1]);
    return minima;
}

// A run of frames over the ceiling, first to last, no two of them far enough apart to be
// limited on their own. On a loop `last` may pass the end and wrap.
struct Run {
    long first, last;
};

} // namespace

size_t Limiter::attackFrames() const { return std::max<size_t>(1, Synth::framesOf(settings_.attackSeconds)); }

std::vector<float> Limiter::framePeaks(const Track& track) {
    std::vector<float> peaks(track.frames());
    for (size_t i = 0; i < peaks.size(); ++i) peaks[i] = std::max(std::abs(track.left(i)), std::abs(track.right(i)));
    return peaks;
}

void Limiter::gainCurve(const std::vector<float>& peaks, double ceiling, bool circular,
                        std::vector<float>& gains) const {
    const auto n = static_cast<long>(peaks.size());
    const auto pad = static_cast<long>(attackFrames()) - 1;
    // First the lowest gain each frame may have, then (in place) the gain after the release.
    std::vector<float>& lowest = gains;
    lowest.assign(peaks.size(), 1.0f);

    // Frame f needs the gain down over the windows of the attack that hold it: the curve dips
    // from f - pad to f + pad. Runs closer than that are worked out together.
    std::vector<Run> runs;
    const auto over = static_cast<float>(ceiling);
    for (auto at = peaks.begin(); (at = std::find_if(at, peaks.end(), [over](float p) { return p > over; })) != peaks.end();
         ++at) {
        const long f = at - peaks.begin();
        if (!runs.empty() && f - runs.back().last <= 4 * pad + 1) runs.back().last = f;
        else runs.push_back({f, f});
    }
    if (runs.empty()) return;
    if (circular && runs.size() > 1 && runs.front().first + n - runs.back().last <= 4 * pad + 1) {
        runs.back().last = runs.front().last + n; // the seam joins the last run to the first
        runs.erase(runs.begin());
    }

    auto allowed = [&](long f) -> float {
        if (f < 0 || f >= n) {
            if (!circular) return 1.0f;
            f = ((f % n) + n) % n;
        }
        const float p = peaks[static_cast<size_t>(f)];
        return p > ceiling ? static_cast<float>(ceiling / p) : 1.0f;
    };
    const auto width = static_cast<size_t>(pad + 1);
    for (const Run& run : runs) {
        // windows[k] is the lowest allowance over the frames from run.first - 2 pad + k on, for
        // `width` frames. Frame i lies in `width` windows; each of them is at most what frame i
        // allows, so their average is too, and the average moves by at most 1/width a frame.
        std::vector<float> around(static_cast<size_t>(run.last - run.first + 4 * pad + 1));
        for (size_t j = 0; j < around.size(); ++j) around[j] = allowed(run.first - 2 * pad + static_cast<long>(j));
        const std::vector<float> windows = slidingMinima(around, width);
        double sum = 0;
        for (size_t k = 0; k < width; ++k) sum += windows[k];
        for (long i = run.first - pad, k = 0; i <= run.last + pad; ++i, ++k) {
            const long at = circular ? ((i % n) + n) % n : i;
            if (at >= 0 && at < n) lowest[static_cast<size_t>(at)] = static_cast<float>(sum / double(width));
            if (static_cast<size_t>(k) + width < windows.size())
                sum += double(windows[static_cast<size_t>(k) + width]) - double(windows[static_cast<size_t>(k)]);
        }
    }
    recover(gains, circular);
}

// The gain rises back towards 1 no faster than the release allows, and never above what the
// frame allows. On a loop the release carries over from the end into the start: it is first
// run over the loop's last stretch, long enough for any earlier dip to have died away.
void Limiter::recover(std::vector<float>& gains, bool circular) const {
    const double keep = std::exp(-1.0 / std::max(1.0, settings_.releaseSeconds * Synth::SAMPLE_RATE));
    const size_t n = gains.size();
    double cut = 0; // 1 - gain
    auto step = [&](size_t i) {
        cut = std::max(1.0 - double(gains[i]), cut * keep);
        if (cut < RECOVERED) cut = 0;
    };
    if (circular) { // before anything is overwritten
        const auto settle = static_cast<size_t>(std::log(RECOVERED) / std::log(keep)) + 1;
        for (size_t i = n - std::min(n, settle); i < n; ++i) step(i);
    }
    for (size_t i = 0; i < n; ++i) {
        step(i);
        gains[i] = static_cast<float>(1.0 - cut);
    }
}

void Limiter::apply(Track& track, double ceiling) const {
    std::vector<float> gains;
    gainCurve(framePeaks(track), ceiling, track.circular(), gains);
    auto& left = track.leftSamples();
    auto& right = track.rightSamples();
    for (size_t i = 0; i < gains.size(); ++i) {
        left[i] *= gains[i];
        right[i] *= gains[i];
    }
}

} // namespace velmora::res
