#pragma once
#include <memory>

#include "platform/core/Callback.hpp"

namespace platform {
class DisplayObject;
}

namespace velmora {

// The screens' opacity fades. Each first ends every running fade of the view, so a screen
// shown again while it was fading out is not hidden by the end of the old fade.
class Fade {
public:
    Fade() = delete;

    // Fully transparent at once, then opaque over `ms` after `delayMs`.
    static void in(const std::shared_ptr<platform::DisplayObject>& view, double ms, double delayMs = 0,
                   platform::Callback<void()> done = {});
    // From fully opaque to fully transparent over `ms`, then `done`.
    static void out(const std::shared_ptr<platform::DisplayObject>& view, double ms, platform::Callback<void()> done);
};

} // namespace velmora
