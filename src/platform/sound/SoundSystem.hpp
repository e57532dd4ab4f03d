#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/sound/SoundBackend.hpp"
#include "platform/sound/SoundChannel.hpp"

namespace platform {

// Owns the sound backend and the playing channels, applies the master volume and delivers
// completions. The host calls update() once per frame; every SOUND_COMPLETE is dispatched from
// there, on the main thread, in the order the sounds ended.
//
// It starts on the silent backend. The window host calls openDevice(); when no device opens it
// says so once and stays silent, with the same timing.
class SoundSystem {
public:
    static SoundSystem& ins();
    SoundSystem();
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Tries the SDL2_mixer device; false (silent play goes on) when it can't open.
    bool openDevice();
    // Back to the silent backend (closes the device). Playing channels stop quietly.
    void closeDevice();
    // Replaces the backend; playing channels stop quietly.
    void setBackend(std::unique_ptr<SoundBackend> backend);
    SoundBackend& backend() { return *backend_; }

    // Per frame: dispatches the completions of the sounds that have ended.
    void update();

    // Null when no channel is free.
    std::shared_ptr<SoundChannel> play(const std::shared_ptr<const PcmData>& pcm, double startMs, int loops,
                                       double volume, double pan);
    // Stops every channel quietly.
    void stopAll();
    int playingCount() const { return static_cast<int>(playing_.size()); }

    void setMasterVolume(double volume); // 0..1, clamped
    double masterVolume() const { return master_; }

private:
    friend class SoundChannel;
    void stopChannel(SoundChannel& channel);
    void applyVolume(SoundChannel& channel);

    std::unique_ptr<SoundBackend> backend_;
    // Keyed by voice, which grows with each start, so iteration is in start order.
    std::map<SoundBackend::Voice, std::shared_ptr<SoundChannel>> playing_;
    double master_ = 1;
};

} // namespace platform
