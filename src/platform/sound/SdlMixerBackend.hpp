#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sound/SoundBackend.hpp"
#include "platform/sound/VoiceMix.hpp"

namespace platform {

// Plays through SDL2_mixer's device: 44100 Hz stereo 16-bit, up to MAX_VOICES voices. The
// voices are mixed by our own VoiceMix, hooked in where the mixer asks for its music, so the
// whole mix has headroom and a limiter on it rather than the mixer's clipping sum. The mix runs
// on the audio thread; it only marks a voice that ended, and the main thread collects it. Only
// one device backend can be open at a time.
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
    int activeVoices() const override;

    // The first of the samples a voice plays (for checking that nothing is copied), or null.
    const int16_t* samplesOf(Voice voice);
    // Mixes frames as the device would ask for them (for checking the mix without a device).
    void mixForTest(int16_t* out, size_t frames);

private:
    SdlMixerBackend(int frequency, uint16_t format, int channels);
    static void mixInto(void* self, uint8_t* stream, int len); // audio thread
    // The samples of `pcm` in the device's layout, from `startMs`; empty when it can't be played.
    bool samplesFor(const std::shared_ptr<const PcmData>& pcm, double startMs, VoiceMix::Samples& out);
    bool playsAsItIs(const PcmData& pcm) const;
    std::shared_ptr<std::vector<int16_t>> convert(const PcmData& pcm) const;
    void forgetDeadSounds();

    int frequency_;
    uint16_t format_;
    int channels_;
    int frameBytes_;

    // Shared with the audio thread.
    mutable std::mutex mutex_;
    VoiceMix mix_;

    // Main thread only.
    // Samples already in the device's format are played where they are; only others are
    // converted, and the converted samples are kept while their sound lives. Nothing here
    // holds the sound itself, so a sound nobody keeps is forgotten.
    struct Cached {
        std::weak_ptr<const PcmData> pcm;
        bool asItIs = false;
        std::shared_ptr<std::vector<int16_t>> converted; // null when played as it is or not convertible
    };
    std::map<const PcmData*, Cached> cache_;
    Voice next_ = 0;
};

} // namespace platform
