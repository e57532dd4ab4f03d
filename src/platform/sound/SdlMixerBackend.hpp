#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sound/SoundBackend.hpp"

struct Mix_Chunk;

namespace platform {

// Plays through SDL2_mixer: 44100 Hz stereo, MAX_VOICES mixer channels. The mixer reports a
// channel's end on its own audio thread; the report only queues the voice, and the main thread
// collects it. Only one device backend can be open at a time.
class SdlMixerBackend : public SoundBackend {
public:
    // Opens the audio device; null (and the reason in `error`) when there is none.
    static std::unique_ptr<SdlMixerBackend> open(std::string* error = nullptr);
    ~SdlMixerBackend() override;

    const char* name() const override { return "sdl_mixer"; }
    Voice start(const std::shared_ptr<const PcmData>& pcm, double startMs, int loops, double gain,
                double pan) override;
    void stop(Voice voice) override;
    void setGain(Voice voice, double gain, double pan) override;
    std::vector<Voice> collectFinished(double nowMs) override;
    int activeVoices() const override { return static_cast<int>(live_.size()); }

    struct Chunk; // a mixer chunk over sample bytes in the device's format

private:
    SdlMixerBackend(int frequency, uint16_t format, int channels);
    static void onChannelFinished(int channel); // audio thread
    std::shared_ptr<Chunk> chunkFor(const std::shared_ptr<const PcmData>& pcm, double startMs);
    bool playsAsItIs(const PcmData& pcm) const;
    std::shared_ptr<std::vector<uint8_t>> convert(const PcmData& pcm) const;
    int claimFreeChannel(Voice voice);
    void applyGain(int channel, double gain, double pan);
    void forgetDeadSounds();

    int frequency_;
    uint16_t format_;
    int channels_;
    int frameBytes_;

    // Shared with the audio thread.
    std::mutex mutex_;
    std::vector<Voice> slotVoice_; // the voice on each mixer channel, 0 when free
    std::vector<Voice> finished_;

    // Main thread only.
    struct Live {
        int channel;
        std::shared_ptr<Chunk> chunk; // kept until the voice is collected or stopped
    };
    std::unordered_map<Voice, Live> live_;
    // Samples already in the device's format are played where they are; only others are
    // converted, and the converted bytes are kept while their sound lives. Nothing here holds
    // the sound itself, so a sound nobody keeps is forgotten.
    struct Cached {
        std::weak_ptr<const PcmData> pcm;
        bool asItIs = false;
        std::shared_ptr<std::vector<uint8_t>> converted; // null when played as it is or not convertible
        std::weak_ptr<Chunk> whole; // the chunk from the start, while a voice plays it
    };
    std::map<const PcmData*, Cached> cache_;
    Voice next_ = 0;
};

} // namespace platform
