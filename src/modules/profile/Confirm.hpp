#pragma once
#include <memory>

#include "component/Button.hpp"

namespace velmora {

// The "delete this slot?" panel of a slot item: yes deletes the slot's level records, no
// closes the panel.
class Confirm : public Component {
public:
    using Component::Component;

    void init() override;

    std::shared_ptr<Button> yes;
    std::shared_ptr<Button> no;
    // The slot the item stands for.
    int index = 0;
    // The item's cover, shown again once the slot is deleted, and its delete button, which
    // a cover hides.
    std::shared_ptr<Button> cover;
    std::shared_ptr<Button> delBtn;

private:
    void onYes(platform::Event& e);
    void onNo(platform::Event& e);
};

} // namespace velmora
