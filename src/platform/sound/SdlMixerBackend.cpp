/*
 * Turns sounds into voices of one VoiceMix and lets SDL_mixer's music hook pull the mixed frames
 * from it. open() sets up the device, reads back the format it got and installs the hook; from
 * then on the audio thread enters through mixInto while other calls change the voices, all under
 * mutex_. start() gets its samples from samplesFor, which picks the sound's own data or a cached
 * conversion, and then adds the voice to the mix. Preparing samples happens outside the lock, so a
 * long conversion doesn't hold up the audio thread.
 */
#include "platform/sound/SdlMixerBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace platform {

namespace {
// Non-null from a successful open() until that backend's destructor. The mixer's device and music
// hook are global to the process, so a second backend would take over the first one's hook.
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
        // The text is copied before the subsystem is shut down, since later SDL calls may
        // overwrite the error buffer.
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    // The device may differ from what was requested. Another rate or channel count is handled by
    // convert(), but the sample format must match because mixInto writes int16_t.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    const bool queried = Mix_QuerySpec(&frequency, &format, &channels) != 0;
    if (!queried || format != AUDIO_S16SYS) {
        std::string why = queried ? "the device gives no 16-bit samples" : Mix_GetError();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend(frequency, format, channels));
    openBackend.store(backend.get());
    // Every voice is ours: the mixer's own channels stay silent and only the hook fills the stream.
    Mix_HookMusic(&SdlMixerBackend::mixInto, backend.get());
    return backend;
}

// frameBytes_ is the size of one sample for every channel: 16-bit stereo gives 16 / 8 * 2 = 4
// bytes.
SdlMixerBackend::SdlMixerBackend(int frequency, uint16_t format, int channels)
    : frequency_(frequency), format_(format), channels_(channels),
      frameBytes_(static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels), mix_(channels, frequency) {}

// The hook goes first, because it holds a raw pointer to this object and uses mix_ and mutex_. The
// device is closed last.
SdlMixerBackend::~SdlMixerBackend() {
    Mix_HookMusic(nullptr, nullptr); // returns once the audio thread has left the hook
    openBackend.store(nullptr);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        mix_ = VoiceMix(channels_, frequency_);
    }
    cache_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerBackend::mixInto(void* self, uint8_t* stream, int len) {
    auto* backend = static_cast<SdlMixerBackend*>(self);
    // The mixer counts in bytes: a 4096-byte stream at 4 bytes a frame is 1024 frames.
    const size_t frames = static_cast<size_t>(len) / static_cast<size_t>(backend->frameBytes_);
    std::lock_guard<std::mutex> lock(backend->mutex_);
    backend->mix_.mix(reinterpret_cast<int16_t*>(stream), frames);
}

void SdlMixerBackend::mixForTest(int16_t* out, size_t frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    mix_.mix(out, frames);
}

bool SdlMixerBackend::playsAsItIs(const PcmData& pcm) const {
    return format_ == AUDIO_S16SYS && pcm.channels == channels_ && pcm.sampleRate == frequency_;
}

std::shared_ptr<std::vector<int16_t>> SdlMixerBackend::convert(const PcmData& pcm) const {
    const size_t srcBytes = pcm.samples.size() * sizeof(int16_t);
    SDL_AudioCVT cvt;
    const int needed = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(pcm.channels), pcm.sampleRate,
                                         format_, static_cast<Uint8>(channels_), frequency_);
    if (needed < 0) return nullptr;
    // SDL converts in place, so the buffer has room for the largest intermediate size, len_mult
    // times the source. The final length is len_cvt, which can be smaller.
    std::vector<uint8_t> bytes(srcBytes * static_cast<size_t>(needed == 0 ? 1 : std::max(1, cvt.len_mult)));
    if (srcBytes) std::memcpy(bytes.data(), pcm.samples.data(), srcBytes);
    size_t outBytes = srcBytes;
    if (needed > 0) {
        cvt.len = static_cast<int>(srcBytes);
        cvt.buf = bytes.data();
        if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
        outBytes = static_cast<size_t>(cvt.len_cvt);
    }
    auto out = std::make_shared<std::vector<int16_t>>(outBytes / sizeof(int16_t));
    if (!out->empty()) std::memcpy(out->data(), bytes.data(), out->size() * sizeof(int16_t));
    return out;
}

void SdlMixerBackend::forgetDeadSounds() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.pcm.expired()) it = cache_.erase(it); // playing voices still hold their samples
        else ++it;
    }
}

bool SdlMixerBackend::samplesFor(const std::shared_ptr<const PcmData>& pcm, double startMs, VoiceMix::Samples& out) {
    forgetDeadSounds();
    Cached& cached = cache_[pcm.get()];
    // A new entry holds an empty weak pointer, so it differs from `pcm` and is filled here. A
    // failed conversion is kept too, as a null `converted`, and isn't tried again while the sound
    // lives.
    if (cached.pcm.lock() != pcm) {
        const bool asItIs = playsAsItIs(*pcm);
        cached = Cached{pcm, asItIs, asItIs ? nullptr : convert(*pcm)};
    }
    // A music piece is megabytes: in the device's format it is played from its own samples
    // rather than from a copy of them.
    const int16_t* data = nullptr;
    size_t count = 0;
    if (cached.asItIs) {
        out.owner = pcm;
        data = pcm->samples.data();
        count = pcm->samples.size();
    } else if (cached.converted) {
        out.owner = cached.converted;
        data = cached.converted->data();
        count = cached.converted->size();
    } else {
        return false;
    }
    const size_t frames = count / static_cast<size_t>(channels_);
    size_t offset = 0;
    // Counted in frames, so that channels stay aligned: 500 ms at 44100 Hz skips 22050 frames, or
    // 44100 stereo samples. A start past the end is cut to the end, leaving zero frames.
    if (startMs > 0) offset = std::min(frames, static_cast<size_t>(startMs * frequency_ / 1000.0));
    out.data = data + offset * static_cast<size_t>(channels_);
    out.frames = frames - offset;
    return true;
}

SoundBackend::Voice SdlMixerBackend::start(const std::shared_ptr<const PcmData>& pcm, double startMs, int loops,
                                           double gain, double pan) {
    if (!pcm) return 0;
    VoiceMix::Samples samples;
    if (!samplesFor(pcm, startMs, samples)) return 0;
    // Numbers start at 1, leaving 0 to mean that nothing was started. A number the mix turns down
    // is not used again.
    const Voice voice = ++next_;
    std::lock_guard<std::mutex> lock(mutex_);
    if (samples.frames == 0) samples.data = nullptr; // nothing left to play: it ends at once
    return mix_.add(voice, std::move(samples), loops, gain, pan) ? voice : 0;
}

void SdlMixerBackend::stop(Voice voice) {
    std::lock_guard<std::mutex> lock(mutex_);
    mix_.remove(voice);
}

void SdlMixerBackend::setGain(Voice voice, double gain, double pan) {
    std::lock_guard<std::mutex> lock(mutex_);
    mix_.setGain(voice, gain, pan);
}

// The time argument is ignored: voices end when the mix has run through their samples, not by the
// program's clock.
std::vector<SoundBackend::Voice> SdlMixerBackend::collectFinished(double) {
    std::lock_guard<std::mutex> lock(mutex_);
    return mix_.collectEnded();
}

int SdlMixerBackend::activeVoices() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return mix_.voices();
}

const int16_t* SdlMixerBackend::samplesOf(Voice voice) {
    std::lock_guard<std::mutex> lock(mutex_);
    return mix_.samplesOf(voice);
}

} // namespace platform
