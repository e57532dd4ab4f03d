#include "platform/sound/Sound.hpp"

#include "platform/sound/SoundSystem.hpp"

namespace platform {

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, double volume, double pan) {
    return SoundSystem::ins().play(pcm_, startMs, loops, volume, pan);
}

} // namespace platform
