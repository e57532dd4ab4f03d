#include "modules/Fade.hpp"

#include "platform/display/DisplayObject.hpp"
#include "platform/tween/Tweener.hpp"

namespace velmora {

using platform::TweenVars;

void Fade::in(const std::shared_ptr<platform::DisplayObject>& view, double ms, double delayMs,
              platform::Callback<void()> done) {
    if (!view) return;
    platform::Tweener::ins().killTweensOf(view.get());
    platform::Tweener::ins().fromTo(view, ms, TweenVars().setAlpha(0),
                                    TweenVars().setAlpha(1).setDelay(delayMs).setOnComplete(std::move(done)));
}

void Fade::out(const std::shared_ptr<platform::DisplayObject>& view, double ms, platform::Callback<void()> done) {
    if (!view) return;
    platform::Tweener::ins().killTweensOf(view.get());
    platform::Tweener::ins().fromTo(view, ms, TweenVars().setAlpha(1),
                                    TweenVars().setAlpha(0).setOnComplete(std::move(done)));
}

} // namespace velmora
