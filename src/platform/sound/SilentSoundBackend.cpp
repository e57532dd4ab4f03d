/*
 * Gives every voice its end time once, at the start, and keeps it with gain and pan; no timer
 * runs. collectFinished() compares those times with the clock value it is given, so a voice that
 * has run out still counts as active until it is collected. Ids come from a rising counter, so the
 * ordered map also iterates in start order.
 */
#include "platform/sound/SilentSoundBackend.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/time/Clock.hpp"

namespace platform {

namespace {
// Each loop replays only the part after startMs: 1000 ms from 250, twice, gives 750 * 2 = 1500.
// Endless play becomes infinity, which no clock value reaches, so only stop() ends it.
double playTimeMs(const PcmData& pcm, double startMs, int loops) {
    const double once = std::max(0.0, pcm.durationMs() - std::max(0.0, startMs));
    if (once <= 0) return 0; // nothing to play: ends at once whatever the loops
    if (loops >= INT32_MAX) return std::numeric_limits<double>::infinity();
    return once * std::max(1, loops);
}
} // namespace

SoundBackend::Voice SilentSoundBackend::start(const std::shared_ptr<const PcmData>& pcm, double startMs,
                                              int loops, double gain, double pan) {
    // Ended voices not yet collected take up places here too.
    if (!pcm || static_cast<int>(voices_.size()) >= MAX_VOICES) return 0;
    const Voice voice = ++next_;
    voices_[voice] = {Clock::global().nowMs() + playTimeMs(*pcm, startMs, loops), gain, pan};
    return voice;
}

void SilentSoundBackend::stop(Voice voice) { voices_.erase(voice); }

void SilentSoundBackend::setGain(Voice voice, double gain, double pan) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.gain = gain;
    it->second.pan = pan;
}

std::vector<SoundBackend::Voice> SilentSoundBackend::collectFinished(double nowMs) {
    std::vector<std::pair<double, Voice>> ended;
    for (const auto& [voice, playing] : voices_)
        if (playing.endMs <= nowMs) ended.emplace_back(playing.endMs, voice);
    std::sort(ended.begin(), ended.end()); // by end time, then by start order
    std::vector<Voice> out;
    out.reserve(ended.size());
    // Erased in a second pass, because erasing inside the loop over voices_ would invalidate its
    // iterator.
    for (const auto& e : ended) {
        voices_.erase(e.second);
        out.push_back(e.second);
    }
    return out;
}

double SilentSoundBackend::gainOf(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1 : it->second.gain;
}

double SilentSoundBackend::panOf(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1 : it->second.pan;
}

double SilentSoundBackend::endTimeOf(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1 : it->second.endMs;
}

} // namespace platform
