#pragma once

namespace platform {

// The services' start-up and their per-frame completions, for the hosts.
class PlatformServices {
public:
    // At start-up: makes the services and registers their dump sections ("webOpened", "ads").
    static void install();
    // Once per frame, after the clock has moved and the frame's input has been handled, before
    // the stage's ENTER_FRAME: finished loads (LoadQueue), then ended sounds (SoundSystem).
    // Tweens are moved separately, by Tweener::ins().update().
    static void pumpCompletions();
};

} // namespace platform
