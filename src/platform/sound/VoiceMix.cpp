/*
 * Mixes the started voices into interleaved 16-bit output, block by block. A voice enters a slot
 * through add(), mix() sums the live slots on a float bus, and limit() turns that bus into output
 * samples. A voice that runs out is marked and queued in endedOrder_, yet it holds its slot until
 * collectEnded() or remove() frees it. Nothing here locks, so the caller has to keep these calls
 * from overlapping.
 */
#include "platform/sound/VoiceMix.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform {

namespace {
// mix() cuts longer requests to this size, because bus_ is never resized: 1200 frames go through
// as 512, 512 and 176.
constexpr size_t BLOCK_FRAMES = 512;
} // namespace

// release_ is the share of the limiter's remaining gap to 1 that closes per frame. At 44100 Hz it
// is about 0.000227, so the gap shrinks to 1/e of itself in 4410 frames.
VoiceMix::VoiceMix(int channels, int sampleRate, int maxVoices)
    : channels_(std::max(1, channels)), slots_(static_cast<size_t>(std::max(1, maxVoices))),
      bus_(BLOCK_FRAMES * static_cast<size_t>(std::max(1, channels))),
      release_(1.0 - std::exp(-1.0 / (RELEASE_SECONDS * std::max(1, sampleRate)))) {
    endedOrder_.reserve(slots_.size());
}

void VoiceMix::gains(double gain, double pan, float& left, float& right) {
    gain = std::isfinite(gain) ? std::clamp(gain, 0.0, 1.0) : 0.0;
    pan = std::isfinite(pan) ? std::clamp(pan, -1.0, 1.0) : 0.0;
    // Pan only lowers the opposite side: gain 0.8 at pan 0.5 gives left 0.4 and right 0.8.
    left = static_cast<float>(gain * (pan > 0 ? 1 - pan : 1.0));
    right = static_cast<float>(gain * (pan < 0 ? 1 + pan : 1.0));
}

VoiceMix::Slot* VoiceMix::find(SoundBackend::Voice voice) {
    // Free slots carry voice 0, so a search for 0 would match one of them.
    if (voice == 0) return nullptr;
    for (Slot& slot : slots_)
        if (slot.voice == voice) return &slot;
    return nullptr;
}

bool VoiceMix::add(SoundBackend::Voice voice, Samples samples, int loops, double gain, double pan) {
    if (voice == 0 || find(voice)) return false;
    for (Slot& slot : slots_) {
        if (slot.voice != 0) continue;
        slot = Slot{};
        slot.voice = voice;
        slot.samples = std::move(samples);
        slot.playsLeft = std::max(1, loops);
        gains(gain, pan, slot.left, slot.right);
        // mix() skips ended slots. Without this mark, an endless voice with no frames would keep
        // addInto() looping for good.
        if (!slot.samples.data || slot.samples.frames == 0) { // nothing to play: it ends at once
            slot.ended = true;
            endedOrder_.push_back(voice);
        }
        return true;
    }
    return false;
}

bool VoiceMix::remove(SoundBackend::Voice voice) {
    Slot* slot = find(voice);
    if (!slot) return false;
    // An id left in the queue would still be reported by collectEnded() as a sound that had
    // finished.
    if (slot->ended) endedOrder_.erase(std::remove(endedOrder_.begin(), endedOrder_.end(), voice), endedOrder_.end());
    *slot = Slot{};
    return true;
}

void VoiceMix::setGain(SoundBackend::Voice voice, double gain, double pan) {
    if (Slot* slot = find(voice)) gains(gain, pan, slot->left, slot->right);
}

const int16_t* VoiceMix::samplesOf(SoundBackend::Voice voice) const {
    for (const Slot& slot : slots_)
        if (voice != 0 && slot.voice == voice) return slot.samples.data;
    return nullptr;
}

int VoiceMix::voices() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.voice != 0; }));
}

std::vector<SoundBackend::Voice> VoiceMix::collectEnded() {
    std::vector<SoundBackend::Voice> ended;
    ended.swap(endedOrder_);
    // The swap took the reserved storage along. With room for one entry per slot again, the
    // push_back in addInto() need not allocate while mixing.
    endedOrder_.reserve(slots_.size());
    for (SoundBackend::Voice voice : ended)
        if (Slot* slot = find(voice)) *slot = Slot{}; // lets go of the samples here, off the audio thread
    return ended;
}

void VoiceMix::addInto(Slot& slot, float* bus, size_t frames) {
    const size_t ch = static_cast<size_t>(channels_);
    constexpr float SCALE = 1.0f / 32768.0f;
    size_t done = 0;
    // Each pass copies up to the end of the sound or of the block. A 100-frame sound with two
    // plays left fills 200 frames of a 512-frame block, then ends and adds nothing to the rest.
    while (done < frames && !slot.ended) {
        const size_t run = std::min(frames - done, slot.samples.frames - slot.position);
        const int16_t* in = slot.samples.data + slot.position * ch;
        float* to = bus + done * ch;
        for (size_t f = 0; f < run; ++f) {
            for (size_t c = 0; c < ch; ++c) {
                const float g = c == 0 ? slot.left : c == 1 ? slot.right : std::max(slot.left, slot.right);
                to[f * ch + c] += static_cast<float>(in[f * ch + c]) * SCALE * g;
            }
        }
        done += run;
        slot.position += run;
        if (slot.position < slot.samples.frames) break;
        slot.position = 0;
        if (slot.playsLeft != INT32_MAX && --slot.playsLeft <= 0) {
            slot.ended = true;
            endedOrder_.push_back(slot.voice);
        }
    }
}

// A peak limiter that needs no look-ahead: where a frame would pass the ceiling, the gain drops
// at once to just what keeps it under, then recovers smoothly. Both sides share one gain, so a
// loud sound on one side never moves the picture.
void VoiceMix::limit(const float* bus, int16_t* out, size_t frames) {
    const size_t ch = static_cast<size_t>(channels_);
    for (size_t f = 0; f < frames; ++f) {
        float peak = 0;
        for (size_t c = 0; c < ch; ++c) peak = std::max(peak, std::fabs(bus[f * ch + c]) * static_cast<float>(HEADROOM));
        // Recovery comes before the peak test, so the gain it adds is checked against the ceiling
        // in the same frame. Two full-scale voices in step sum to 2.0, which is a peak of 1.0
        // after headroom, so the gain drops to 0.891.
        limiterGain_ += (1.0 - limiterGain_) * release_;
        if (peak * limiterGain_ > CEILING) limiterGain_ = CEILING / peak;
        const double g = HEADROOM * limiterGain_ * 32768.0;
        for (size_t c = 0; c < ch; ++c) {
            const double v = std::clamp(static_cast<double>(bus[f * ch + c]) * g, -32767.0, 32767.0);
            out[f * ch + c] = static_cast<int16_t>(std::lround(v));
        }
    }
}

void VoiceMix::mix(int16_t* out, size_t frames) {
    const size_t ch = static_cast<size_t>(channels_);
    while (frames > 0) {
        const size_t block = std::min(frames, BLOCK_FRAMES);
        std::fill(bus_.begin(), bus_.begin() + static_cast<std::ptrdiff_t>(block * ch), 0.0f);
        for (Slot& slot : slots_)
            if (slot.voice != 0 && !slot.ended) addInto(slot, bus_.data(), block);
        limit(bus_.data(), out, block);
        out += block * ch;
        frames -= block;
    }
}

} // namespace platform
