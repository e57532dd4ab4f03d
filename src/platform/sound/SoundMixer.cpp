/*
 * Forwards to the one SoundSystem instance, which holds the master volume, so no state is kept
 * here.
 */
#include "platform/sound/SoundMixer.hpp"

#include "platform/sound/SoundSystem.hpp"

namespace platform {

void SoundMixer::setMasterVolume(double volume) { SoundSystem::ins().setMasterVolume(volume); }
double SoundMixer::masterVolume() { return SoundSystem::ins().masterVolume(); }
void SoundMixer::stopAll() { SoundSystem::ins().stopAll(); }

} // namespace platform
