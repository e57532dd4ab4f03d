/*
 * Builds one Button per option and keeps at most one of them current. A click on an option comes
 * back as a ButtonEvent, is matched to its index, moves the selection and leaves as a
 * RadioGroupEvent. Pointer-over events take the same path without touching the selection.
 */
#include "component/RadioGroup.hpp"

#include "component/event/ButtonEvent.hpp"
#include "component/event/RadioGroupEvent.hpp"

namespace velmora {

RadioGroup::RadioGroup(Clip clip, int count) : Component(std::move(clip)), count_(count) {}

void RadioGroup::init() {
    for (int i = 0; i < count_; ++i) {
        auto option =
            Component::create<Button>(view_ ? view_->child<platform::MovieClip>("radio" + std::to_string(i)) : nullptr);
        // The id equals the position in `radioList_`; the handlers use it as an index into that
        // list.
        option->setId(i);
        radioList_.push_back(option);
        option->on(ButtonEvent::CLICK, this, &RadioGroup::onOptionClick);
        option->on(ButtonEvent::OVER, this, &RadioGroup::onOptionOver);
    }
    Component::init();
}

void RadioGroup::destroy() {
    // Options go first, while the group still holds the parent clip they are removed from.
    for (auto it = radioList_.rbegin(); it != radioList_.rend(); ++it) (*it)->destroy();
    Component::destroy();
    radioList_.clear();
    current_.reset();
}

void RadioGroup::setCurrentItem(const std::shared_ptr<Button>& option) {
    // Choosing the current option again skips the deselection; passing null leaves no option
    // current.
    if (current_ && current_ != option) current_->setSelected(false);
    current_ = option;
    if (current_) current_->setSelected(true);
}

void RadioGroup::setCurrentIndex(int index) {
    if (index >= 0 && index < static_cast<int>(radioList_.size()))
        setCurrentItem(radioList_[static_cast<size_t>(index)]);
}

int RadioGroup::indexOf(const platform::Event& e) const {
    for (const auto& option : radioList_)
        if (option.get() == e.target()) return option->id();
    return -1;
}

void RadioGroup::onOptionClick(platform::Event& e) {
    const int index = indexOf(e);
    if (index < 0) return;
    setCurrentItem(radioList_[static_cast<size_t>(index)]);
    // Sent after the selection has moved, so listeners see the new currentIndex(). Clicking the
    // current option sends it again.
    RadioGroupEvent out(RadioGroupEvent::ITEM_CLICK, index);
    dispatchEvent(out);
}

void RadioGroup::onOptionOver(platform::Event& e) {
    const int index = indexOf(e);
    if (index < 0) return;
    RadioGroupEvent out(RadioGroupEvent::ITEM_OVER, index);
    dispatchEvent(out);
}

} // namespace velmora
