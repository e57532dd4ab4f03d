#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sound/SoundBackend.hpp"

namespace platform {

// Adds the playing voices into one output, as the device hears it. Every voice is summed at
// its own gain on a floating-point bus, the whole bus is lowered by a fixed headroom, and a
// peak limiter on the bus holds every output sample under a ceiling below full scale: however
// many sounds meet at once, the output never clips. A single sound at full volume passes the
// limiter untouched.
//
// The mixing runs on the audio thread; the owner serialises every call with a lock. mix()
// allocates nothing and never lets go of samples: an ended voice keeps them until the main
// thread collects it.
class VoiceMix {
public:
    // The bus gain before the limiter: -6 dB, so the music and a few effects together stay
    // clear of the ceiling and the limiter works only on rare pile-ups.
    static constexpr double HEADROOM = 0.5;
    // No output sample goes above -1 dBFS.
    static constexpr double CEILING = 0.891;
    // How fast the limiter lets go after a peak: a tenth of a second.
    static constexpr double RELEASE_SECONDS = 0.1;

    // Samples in the output's own layout, and whatever keeps them alive.
    struct Samples {
        std::shared_ptr<const void> owner;
        const int16_t* data = nullptr;
        size_t frames = 0;
    };

    VoiceMix(int channels, int sampleRate, int maxVoices = SoundBackend::MAX_VOICES);

    // False when every slot is taken (ended voices hold theirs until collected).
    bool add(SoundBackend::Voice voice, Samples samples, int loops, double gain, double pan);
    // Forgets a voice whether it plays or has ended; false when unknown.
    bool remove(SoundBackend::Voice voice);
    void setGain(SoundBackend::Voice voice, double gain, double pan);
    // Writes `frames` frames of interleaved output; voices that play to their end are marked.
    void mix(int16_t* out, size_t frames);
    // The voices that ended since the last call, in the order they ended; their slots are free.
    std::vector<SoundBackend::Voice> collectEnded();

    // The first of the samples a voice plays, or null.
    const int16_t* samplesOf(SoundBackend::Voice voice) const;
    int voices() const; // playing or ended and not yet collected
    int channels() const { return channels_; }
    // The limiter's present gain (1: not limiting).
    double limiterGain() const { return limiterGain_; }

private:
    struct Slot {
        SoundBackend::Voice voice = 0;
        Samples samples;
        size_t position = 0;  // the next frame
        int playsLeft = 0;    // INT32_MAX: for ever
        float left = 1, right = 1;
        bool ended = false;
    };
    static void gains(double gain, double pan, float& left, float& right);
    Slot* find(SoundBackend::Voice voice);
    void addInto(Slot& slot, float* bus, size_t frames);
    void limit(const float* bus, int16_t* out, size_t frames);

    int channels_;
    std::vector<Slot> slots_;
    std::vector<float> bus_;                       // one block of the bus
    std::vector<SoundBackend::Voice> endedOrder_;  // never beyond the slots' number
    double limiterGain_ = 1;
    double release_;                               // per frame, towards 1
};

} // namespace platform
