#pragma once
#include <map>

#include "platform/sound/SoundBackend.hpp"

namespace platform {

// Plays nothing but keeps the timing of real playback on the program's clock: a voice ends
// (length - startMs) * loops milliseconds after it started. Headless play and tests use it, and
// the window host falls back to it when no sound device opens, so sound logic behaves the same
// everywhere. It has as many voices as the device backend.
class SilentSoundBackend : public SoundBackend {
public:
    const char* name() const override { return "silent"; }
    Voice start(const std::shared_ptr<const PcmData>& pcm, double startMs, int loops, double gain,
                double pan) override;
    void stop(Voice voice) override;
    void setGain(Voice voice, double gain, double pan) override;
    std::vector<Voice> collectFinished(double nowMs) override;
    int activeVoices() const override { return static_cast<int>(voices_.size()); }

    // What a voice would sound like now (for tests and diagnostics); -1 for unknown voices.
    double gainOf(Voice voice) const;
    double panOf(Voice voice) const;
    // When the voice ends on the clock (infinity for ever); -1 for unknown voices.
    double endTimeOf(Voice voice) const;

private:
    struct Playing {
        double endMs;
        double gain;
        double pan;
    };
    std::map<Voice, Playing> voices_;
    Voice next_ = 0;
};

} // namespace platform
