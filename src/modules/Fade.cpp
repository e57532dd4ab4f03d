#include "modules/Fade.hpp"

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/tween/Tweener.hpp"

namespace velmora {

using platform::TweenVars;

namespace {

// A screen's view is never a target itself, only its controls are. While they take no clicks
// the view stands for its whole picture and swallows the click, so nothing below gets it
// either (a paused battle behind a fading pause screen, for one).
void takeClicks(const std::shared_ptr<platform::DisplayObject>& view, bool take) {
    auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(view);
    if (!container) return;
    container->setMouseChildren(take);
    container->setMouseEnabled(!take);
}

} // namespace

void Fade::in(const std::shared_ptr<platform::DisplayObject>& view, double ms, double delayMs,
              platform::Callback<void()> done, bool clicksWhenDone) {
    if (!view) return;
    platform::Tweener::ins().killTweensOf(view.get());
    takeClicks(view, !clicksWhenDone);
    platform::Callback<void()> finish = std::move(done);
    if (clicksWhenDone) {
        std::weak_ptr<platform::DisplayObject> faded = view;
        // `then` keeps its own tie to its owner; a view gone by then has nothing to enable.
        finish = platform::Callback<void()>::free([faded, then = std::move(finish)] {
            takeClicks(faded.lock(), true);
            if (then) then();
        });
    }
    platform::Tweener::ins().fromTo(view, ms, TweenVars().setAlpha(0),
                                    TweenVars().setAlpha(1).setDelay(delayMs).setOnComplete(std::move(finish)));
}

void Fade::out(const std::shared_ptr<platform::DisplayObject>& view, double ms, platform::Callback<void()> done) {
    if (!view) return;
    platform::Tweener::ins().killTweensOf(view.get());
    takeClicks(view, false);
    platform::Tweener::ins().fromTo(view, ms, TweenVars().setAlpha(1),
                                    TweenVars().setAlpha(0).setOnComplete(std::move(done)));
}

} // namespace velmora
