/*
 * Clamps and remembers a channel's volume and pan, and passes changes to the sound system only
 * while the channel holds a voice.
 */
#include "platform/sound/SoundChannel.hpp"

#include <algorithm>

#include "platform/sound/SoundSystem.hpp"

namespace platform {

SoundChannel::SoundChannel(Key, SoundBackend::Voice voice, double volume, double pan)
    : voice_(voice), volume_(std::clamp(volume, 0.0, 1.0)), pan_(std::clamp(pan, -1.0, 1.0)) {}

void SoundChannel::stop() {
    if (voice_ != 0) SoundSystem::ins().stopChannel(*this);
}

void SoundChannel::setVolume(double volume, double pan) {
    volume_ = std::clamp(volume, 0.0, 1.0);
    pan_ = std::clamp(pan, -1.0, 1.0);
    // After the end the values are still stored, but no voice is touched.
    if (voice_ != 0) SoundSystem::ins().applyVolume(*this);
}

} // namespace platform
