#pragma once
#include <memory>

#include "platform/core/Callback.hpp"

namespace platform {
class DisplayObject;
}

namespace velmora {

// The screens' opacity fades. Each first ends every running fade of the view, so a screen
// shown again while it was fading out is not hidden by the end of the old fade.
//
// A screen fading out is on its way to another: its controls take no clicks from the start of
// the fade until it is shown again (the view swallows them instead, so they don't fall
// through to whatever lies below either). Otherwise a click in that moment could start something
// behind the next screen, such as a battle nobody sees.
class Fade {
public:
    Fade() = delete;

    // Fully transparent at once, then opaque over `ms` after `delayMs`. The view's controls
    // take clicks again at once, unless `clicksWhenDone`: then only once the fade has ended.
    static void in(const std::shared_ptr<platform::DisplayObject>& view, double ms, double delayMs = 0,
                   platform::Callback<void()> done = {}, bool clicksWhenDone = false);
    // From fully opaque to fully transparent over `ms`, then `done`.
    static void out(const std::shared_ptr<platform::DisplayObject>& view, double ms, platform::Callback<void()> done);
};

} // namespace velmora
