/*
 * Plays PCM sounds through SDL_mixer, giving each voice a mixer channel of its own. start() gets a
 * chunk in the device's format from a cache, claims a channel and plays; the mixer's finish
 * callback then queues the voice until collectFinished() hands it out and releases its chunk. The
 * callback can run on the audio thread, so slotVoice_ and finished_ are guarded by mutex_, while
 * live_ and cache_ are used without it and must stay on the calling thread.
 */
#include "platform/sound/SdlMixerBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace platform {

// Shared by the voices playing it; the last owner to let go frees the mixer's chunk, which has to
// happen while the mixer is open.
struct SdlMixerBackend::Chunk {
    std::shared_ptr<const void> bytes; // the mixer reads these (a sound's samples or their conversion); they outlive `mix`
    Mix_Chunk* mix = nullptr;
    ~Chunk() {
        if (mix) Mix_FreeChunk(mix); // a quick-loaded chunk leaves `bytes` to us
    }
};

namespace {
// The mixer's callback carries no user pointer, so it finds the backend here. It also limits the
// program to one open backend at a time.
std::atomic<SdlMixerBackend*> openBackend{nullptr};
constexpr int SAMPLE_RATE = 44100;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int BUFFER_FRAMES = 1024;
} // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<SdlMixerBackend> {
        if (error) *error = why;
        return nullptr;
    };
    if (openBackend.load()) return fail("a sound device is already open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    if (Mix_OpenAudio(SAMPLE_RATE, AUDIO_S16SYS, OUTPUT_CHANNELS, BUFFER_FRAMES) != 0) {
        // The message is copied before the clean-up, whose own SDL calls could replace it.
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may have opened with another rate, format or channel count than was asked for, so
    // conversions and offsets use what it reports.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        std::string why = Mix_GetError();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    Mix_AllocateChannels(MAX_VOICES);
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend(frequency, format, channels));
    openBackend.store(backend.get());
    Mix_ChannelFinished(&SdlMixerBackend::onChannelFinished);
    return backend;
}

// A frame is one sample for every channel: 16-bit stereo gives 2 * 2 = 4 bytes. Slot value 0 means
// that no voice holds the channel.
SdlMixerBackend::SdlMixerBackend(int frequency, uint16_t format, int channels)
    : frequency_(frequency), format_(format), channels_(channels),
      frameBytes_(static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels), slotVoice_(MAX_VOICES, 0) {}

SdlMixerBackend::~SdlMixerBackend() {
    // The callback is detached before the halt, so the voices cut off here are not reported to an
    // object being destroyed.
    Mix_ChannelFinished(nullptr);
    openBackend.store(nullptr);
    Mix_HaltChannel(-1);
    live_.clear();
    cache_.clear(); // frees the chunks while the mixer is still open
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::onChannelFinished(int channel) {
    SdlMixerBackend* self = openBackend.load();
    if (!self || channel < 0 || channel >= MAX_VOICES) return;
    std::lock_guard<std::mutex> lock(self->mutex_);
    Voice& voice = self->slotVoice_[static_cast<size_t>(channel)];
    // A stopped voice was taken off its slot before the halt, so it reports nothing here.
    if (voice == 0) return;
    self->finished_.push_back(voice);
    voice = 0;
}

bool SdlMixerBackend::playsAsItIs(const PcmData& pcm) const {
    return format_ == AUDIO_S16SYS && pcm.channels == channels_ && pcm.sampleRate == frequency_;
}

std::shared_ptr<std::vector<uint8_t>> SdlMixerBackend::convert(const PcmData& pcm) const {
    const size_t srcBytes = pcm.samples.size() * sizeof(int16_t);
    SDL_AudioCVT cvt;
    const int needed = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(pcm.channels), pcm.sampleRate,
                                         format_, static_cast<Uint8>(channels_), frequency_);
    // A negative result means SDL cannot convert between these formats; 0 means that the samples
    // already fit and are simply copied.
    if (needed < 0) return nullptr;
    auto out = std::make_shared<std::vector<uint8_t>>();
    if (needed == 0) {
        out->resize(srcBytes);
        if (srcBytes) std::memcpy(out->data(), pcm.samples.data(), srcBytes);
        return out;
    }
    cvt.len = static_cast<int>(srcBytes);
    // SDL converts in place, so the buffer must hold the largest intermediate size, len_mult times
    // the source. It is cut down to len_cvt, the real result, afterwards.
    out->resize(srcBytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    if (srcBytes) std::memcpy(out->data(), pcm.samples.data(), srcBytes);
    cvt.buf = out->data();
    if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
    out->resize(static_cast<size_t>(cvt.len_cvt));
    return out;
}

void SdlMixerBackend::forgetDeadSounds() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.pcm.expired()) it = cache_.erase(it); // playing voices still hold their chunk
        else ++it;
    }
}

std::shared_ptr<SdlMixerBackend::Chunk> SdlMixerBackend::chunkFor(const std::shared_ptr<const PcmData>& pcm,
                                                                   double startMs) {
    forgetDeadSounds();
    Cached& cached = cache_[pcm.get()];
    // A new entry holds no sound yet, so it differs from pcm and is filled in. A failed conversion
    // is remembered too: later starts of the same sound return null without trying again.
    if (cached.pcm.lock() != pcm) {
        const bool asItIs = playsAsItIs(*pcm);
        cached = Cached{pcm, asItIs, asItIs ? nullptr : convert(*pcm), {}};
    }
    // A music piece is megabytes: in the device's format it is played from its own samples
    // rather than from a copy of them.
    std::shared_ptr<const void> bytes;
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (cached.asItIs) {
        bytes = pcm;
        data = reinterpret_cast<const uint8_t*>(pcm->samples.data());
        size = pcm->samples.size() * sizeof(int16_t);
    } else if (cached.converted) {
        bytes = cached.converted;
        data = cached.converted->data();
        size = cached.converted->size();
    } else {
        return nullptr;
    }
    size_t offset = 0;
    if (startMs > 0) {
        // Rounding down to whole frames keeps the channels aligned. At 44100 Hz with 4-byte
        // frames, 500 ms is 22050 frames, or 88200 bytes; a start past the end is cut to the size.
        const auto frames = static_cast<size_t>(startMs * frequency_ / 1000.0);
        offset = std::min(size, frames * static_cast<size_t>(frameBytes_));
    }
    // Only chunks that start at the beginning are shared, and only while some voice still holds
    // one; a later start point gets its own chunk.
    if (offset == 0)
        if (auto whole = cached.whole.lock()) return whole;
    auto chunk = std::make_shared<Chunk>();
    chunk->bytes = std::move(bytes);
    // With no bytes left, mix stays null, which start() takes as a sound that has already ended.
    if (size > offset) {
        // The mixer only reads a chunk's samples: effects such as panning work on a copy.
        chunk->mix = Mix_QuickLoad_RAW(const_cast<uint8_t*>(data) + offset, static_cast<Uint32>(size - offset));
        if (!chunk->mix) return nullptr;
    }
    if (offset == 0) cached.whole = chunk;
    return chunk;
}

// The slot is claimed before playback starts, so that even a very short sound finds its voice
// there when it finishes. Returns -1 when every channel is taken.
int SdlMixerBackend::claimFreeChannel(Voice voice) {
    for (int ch = 0; ch < MAX_VOICES; ++ch) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (slotVoice_[static_cast<size_t>(ch)] != 0) continue;
        }
        // Never call into the mixer while holding the lock: its callback takes the lock too.
        if (Mix_Playing(ch)) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        // The lock was released for the mixer call, so the slot is checked again before it is
        // taken.
        if (slotVoice_[static_cast<size_t>(ch)] != 0) continue;
        slotVoice_[static_cast<size_t>(ch)] = voice;
        return ch;
    }
    return -1;
}

void SdlMixerBackend::applyGain(int channel, double gain, double pan) {
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME)));
    pan = std::clamp(pan, -1.0, 1.0);
    // Panning only lowers the opposite side: pan 0.5 gives left 128 and right 255, and pan 0
    // leaves both at 255.
    const auto left = static_cast<Uint8>(std::lround(255 * (pan > 0 ? 1 - pan : 1.0)));
    const auto right = static_cast<Uint8>(std::lround(255 * (pan < 0 ? 1 + pan : 1.0)));
    Mix_SetPanning(channel, left, right); // 255/255 removes the panning effect
}

SoundBackend::Voice SdlMixerBackend::start(const std::shared_ptr<const PcmData>& pcm, double startMs, int loops,
                                           double gain, double pan) {
    if (!pcm) return 0;
    auto chunk = chunkFor(pcm, startMs);
    if (!chunk) return 0;
    const Voice voice = ++next_;
    // Such a voice never enters live_ or takes a channel; the next collectFinished() reports it
    // like any other.
    if (!chunk->mix) { // nothing left to play: it ends at once
        if (static_cast<int>(live_.size()) >= MAX_VOICES) return 0;
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.push_back(voice);
        return voice;
    }
    const int channel = claimFreeChannel(voice);
    if (channel < 0) return 0;
    applyGain(channel, gain, pan);
    // The mixer counts repeats after the first play: 3 loops become 2 repeats, 0 or 1 become none,
    // and INT32_MAX becomes -1, which repeats without end.
    const int repeats = loops >= INT32_MAX ? -1 : std::max(1, loops) - 1;
    if (Mix_PlayChannel(channel, chunk->mix, repeats) < 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Nothing will play, so no finish report would free the slot; it is given back here.
        slotVoice_[static_cast<size_t>(channel)] = 0;
        return 0;
    }
    live_[voice] = Live{channel, std::move(chunk)};
    return voice;
}

void SdlMixerBackend::stop(Voice voice) {
    auto it = live_.find(voice);
    if (it == live_.end()) return;
    const int channel = it->second.channel;
    bool wasPlaying = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Voice& slot = slotVoice_[static_cast<size_t>(channel)];
        // A voice that ended but is not yet collected may have lost its channel to a newer one.
        // Halting only on a match spares that newer voice.
        if (slot == voice) {
            slot = 0;
            wasPlaying = true;
        }
    }
    if (wasPlaying) Mix_HaltChannel(channel); // its finish report now finds the slot empty
    live_.erase(it);
}

void SdlMixerBackend::setGain(Voice voice, double gain, double pan) {
    auto it = live_.find(voice);
    if (it != live_.end()) applyGain(it->second.channel, gain, pan);
}

std::vector<SoundBackend::Voice> SdlMixerBackend::collectFinished(double) {
    std::vector<Voice> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping keeps the lock short, and the chunks are then freed outside it.
        done.swap(finished_);
    }
    for (Voice v : done) live_.erase(v); // releases the chunk on the main thread
    return done;
}

} // namespace platform
