/*
 * Takes over a sound's pending samples when they are first needed and passes them to the sound
 * system.
 */
#include "platform/sound/Sound.hpp"

#include <chrono>

#include "platform/sound/SoundSystem.hpp"

namespace platform {

bool Sound::ready() const {
    return !pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const std::shared_ptr<const PcmData>& Sound::shared() const {
    if (pending_.valid()) {
        // Blocks until the samples arrive. If making them threw, get() rethrows and pending_ stays
        // set, so later calls throw again.
        pcm_ = pending_.get();
        pending_ = {};
    }
    return pcm_;
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, double volume, double pan) {
    return SoundSystem::ins().play(shared(), startMs, loops, volume, pan);
}

} // namespace platform
