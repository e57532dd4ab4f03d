#pragma once

namespace platform {

// The services' start-up and their one per-frame pump, for the hosts.
class PlatformServices {
public:
    // At start-up: makes the services and registers their dump sections ("webOpened", "ads").
    static void install();
    // Once per frame, after the clock has moved and the input of the frame has been handled,
    // before the stage's ENTER_FRAME: finished loads (LoadQueue), ended sounds (SoundSystem),
    // then tweens (Tweener), in this order.
    static void update();
};

} // namespace platform
