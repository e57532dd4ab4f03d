#pragma once
#include "platform/events/EventDispatcher.hpp"
#include "platform/sound/SoundBackend.hpp"

namespace platform {

class SoundSystem;

// One started sound. It dispatches Event::SOUND_COMPLETE once, after its last loop, from
// SoundSystem::update() on the main thread; a channel that was stopped never does. The sound
// system keeps a playing channel alive, so a sound plays on when its starter lets go of it.
class SoundChannel : public EventDispatcher {
    struct Key {
        explicit Key() = default;
    };

public:
    SoundChannel(Key, SoundBackend::Voice voice, double volume, double pan);

    // Ends the sound now, with no completion notice. Stopping again does nothing.
    void stop();
    // Volume 0..1 (clamped) and pan -1 (left) .. 1 (right), centred unless given. The master
    // volume applies on top.
    void setVolume(double volume, double pan = 0);
    double volume() const { return volume_; }
    double pan() const { return pan_; }
    // True from the start until it completes or is stopped.
    bool isPlaying() const { return voice_ != 0; }
    SoundBackend::Voice voice() const { return voice_; }

private:
    friend class SoundSystem;
    SoundBackend::Voice voice_;
    double volume_;
    double pan_;
};

} // namespace platform
