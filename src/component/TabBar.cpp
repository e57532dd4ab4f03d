/*
 * Builds one Button per tab and tracks which is current. Tab clicks are matched to an index,
 * change the current tab and go out again as TabEvents; pointer-over events are only passed on.
 * The toggle flag decides whether the change is also shown on the buttons.
 */
#include "component/TabBar.hpp"

#include "component/event/ButtonEvent.hpp"
#include "component/event/TabEvent.hpp"

namespace velmora {

TabBar::TabBar(Clip clip, int count, bool toggle) : Component(std::move(clip)), count_(count), toggle_(toggle) {}

void TabBar::init() {
    for (int i = 0; i < count_; ++i) {
        auto tab = Component::create<Button>(view_ ? view_->child<platform::MovieClip>("tab" + std::to_string(i)) : nullptr);
        tab->setId(i);
        tabList_.push_back(tab);
        tab->on(ButtonEvent::CLICK, this, &TabBar::onTabClick);
        tab->on(ButtonEvent::OVER, this, &TabBar::onTabOver);
    }
    // The first tab becomes current without a TabEvent, so a listener must read currentIndex() for
    // the starting tab.
    if (!tabList_.empty()) setCurrentItem(tabList_[0]);
    Component::init();
}

void TabBar::destroy() {
    for (auto it = tabList_.rbegin(); it != tabList_.rend(); ++it) {
        (*it)->off(ButtonEvent::CLICK, this, &TabBar::onTabClick);
        (*it)->destroy();
    }
    Component::destroy();
    tabList_.clear();
    current_.reset();
}

void TabBar::setCurrentItem(const std::shared_ptr<Button>& tab) {
    // Without the toggle flag `current_` still moves, but no tab is drawn as selected.
    if (current_ && current_ != tab && toggle_) current_->setSelected(false);
    current_ = tab;
    if (current_ && toggle_) current_->setSelected(true);
}

void TabBar::setCurrentIndex(int index) {
    // An index outside the list is ignored and the current tab stays.
    if (index >= 0 && index < static_cast<int>(tabList_.size())) setCurrentItem(tabList_[static_cast<size_t>(index)]);
}

int TabBar::indexOf(const platform::Event& e) const {
    // Finds the tab by comparing object addresses with the event's target; -1 makes the handlers
    // drop the event.
    for (const auto& tab : tabList_)
        if (tab.get() == e.target()) return tab->id();
    return -1;
}

void TabBar::onTabClick(platform::Event& e) {
    const int index = indexOf(e);
    if (index < 0) return;
    setCurrentItem(tabList_[static_cast<size_t>(index)]);
    TabEvent out(TabEvent::ITEM_CLICK, index);
    dispatchEvent(out);
}

void TabBar::onTabOver(platform::Event& e) {
    const int index = indexOf(e);
    if (index < 0) return;
    TabEvent out(TabEvent::ITEM_OVER, index);
    dispatchEvent(out);
}

} // namespace velmora
