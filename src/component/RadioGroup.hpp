#pragma once
#include <vector>

#include "component/Button.hpp"

namespace velmora {

// Options `radio0`..`radio<n-1>` of a clip, each a Button; the current option always shows
// selected, and none is current at first. Dispatches RadioGroupEvent "item_click"/"item_over".
class RadioGroup : public Component {
public:
    RadioGroup(Clip clip, int count);

    void init() override;
    void destroy() override;

    const std::shared_ptr<Button>& currentItem() const { return current_; }
    void setCurrentItem(const std::shared_ptr<Button>& option);
    int currentIndex() const { return current_ ? current_->id() : -1; }
    void setCurrentIndex(int index);
    const std::vector<std::shared_ptr<Button>>& radioList() const { return radioList_; }
    void setRadioList(std::vector<std::shared_ptr<Button>> list) { radioList_ = std::move(list); }

private:
    void onOptionClick(platform::Event& e);
    void onOptionOver(platform::Event& e);
    int indexOf(const platform::Event& e) const;

    int count_;
    std::shared_ptr<Button> current_;
    std::vector<std::shared_ptr<Button>> radioList_;
};

} // namespace velmora
