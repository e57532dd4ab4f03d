#pragma once
#include <memory>

#include "component/Button.hpp"
#include "component/tile/TileItem.hpp"
#include "modules/profile/Confirm.hpp"
#include "modules/profile/Info.hpp"

namespace velmora {

// One save slot: its face (`bg`, which chooses the slot), the progress texts, the cover of an
// empty slot, the delete button and its confirmation. Its data is the slot's [wins, stars].
class ProfileItem : public TileItem {
public:
    using TileItem::TileItem;

    static constexpr int LEVELS = 27;
    static constexpr int MOST_STARS = 81;

    // Replaces the base set-up: only the controls take clicks, not the item's own view.
    void init() override;
    void setIndex(int i) override;
    // A ProfileData::SlotSummary; anything else is ignored.
    void setItemData(const std::any& data) override;
    // A slot with a battle kept to resume says so (the optional text `kept`) and is no new game:
    // its cover goes, whatever it has won so far.
    void showKeptBattle(bool kept);

    std::shared_ptr<Confirm> confirm;
    std::shared_ptr<Button> cover;
    std::shared_ptr<Info> info;
    std::shared_ptr<Button> delBtn;
    std::shared_ptr<Button> face; // the `bg` button

private:
    void onFaceClick(platform::Event& e);
    void onRollOver(platform::MouseEvent& e);
    void onCoverClick(platform::Event& e);
    void onDelClick(platform::Event& e);
};

} // namespace velmora
