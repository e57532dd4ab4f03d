/*
 * Replays the third menu item's drop, doing nothing unless three items exist and the second and
 * third have views.
 */
#include "modules/start/Menu.hpp"

#include "platform/tween/Tweener.hpp"

namespace velmora {

using platform::TweenVars;

void Menu::bounce() {
    const auto& tabs = tabList();
    if (tabs.size() < 3 || !tabs[1]->view() || !tabs[2]->view()) return;
    const auto& third = tabs[2]->view();
    // A bounce still running from the last showing would fight this one.
    platform::Tweener::ins().killTweensOf(third.get());
    // The tween starts from where the item stands, so one left at 100 by the last showing would
    // have no distance to drop.
    for (size_t i : {1u, 2u}) {
        tabs[i]->view()->setY(0);
        tabs[i]->view()->setScaleY(1);
    }
    auto line = platform::Tweener::ins().timeline(platform::TimelineVars().setDelay(100));
    line->append(platform::Tween::create(third, 300,
                                         TweenVars().setY(100).setScaleY(1).setEase(platform::Easing::bounceInOut)));
}

} // namespace velmora
