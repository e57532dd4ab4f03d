#pragma once
#include <vector>

#include "component/Button.hpp"

namespace velmora {

// Tabs `tab0`..`tab<n-1>` of a clip, each a Button. With the toggle flag the current tab shows
// selected. Dispatches TabEvent "item_click" and "item_over" with the tab's index.
class TabBar : public Component {
public:
    TabBar(Clip clip, int count, bool toggle = false);

    void init() override;
    void destroy() override;

    const std::shared_ptr<Button>& currentItem() const { return current_; }
    void setCurrentItem(const std::shared_ptr<Button>& tab);
    int currentIndex() const { return current_ ? current_->id() : -1; }
    void setCurrentIndex(int index);
    const std::vector<std::shared_ptr<Button>>& tabList() const { return tabList_; }
    void setTabList(std::vector<std::shared_ptr<Button>> list) { tabList_ = std::move(list); }

private:
    void onTabClick(platform::Event& e);
    void onTabOver(platform::Event& e);
    int indexOf(const platform::Event& e) const;

    int count_;
    bool toggle_;
    std::shared_ptr<Button> current_;
    std::vector<std::shared_ptr<Button>> tabList_;
};

} // namespace velmora
