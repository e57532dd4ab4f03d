/*
 * Creates the service singletons up front by calling each ins(), so dump sections exist before a
 * service is first used, and then delivers load and sound completions each frame.
 */
#include "platform/services/PlatformServices.hpp"

#include "platform/loader/LoadQueue.hpp"
#include "platform/services/Ads.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/WebOpener.hpp"
#include "platform/sound/SoundSystem.hpp"
#include "platform/tween/Tweener.hpp"

namespace platform {

void PlatformServices::install() {
    WebOpener::ins();
    Ads::ins();
    GameServices::ins();
    SoundSystem::ins();
    Tweener::ins();
    LoadQueue::ins();
}

void PlatformServices::pumpCompletions() {
    LoadQueue::ins().update();
    SoundSystem::ins().update();
}

} // namespace platform
