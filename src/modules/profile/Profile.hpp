#pragma once
#include <memory>

#include "component/Button.hpp"
#include "component/RadioGroup.hpp"
#include "component/event/RadioGroupEvent.hpp"
#include "component/event/TileEvent.hpp"
#include "dialog/Dialog.hpp"
#include "modules/profile/ProfileTile.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The three save slots: open an empty one, delete one after a confirmation, choose one to play
// (which loads its level records and leads to the level select).
class Profile : public Dialog, public Singleton<Profile> {
public:
    static constexpr const char* VIEW = "velmora.modules.profile.res.Profile";

    Profile();

    std::shared_ptr<ProfileTile> profileTile;
    std::shared_ptr<RadioGroup> options;
    std::shared_ptr<Button> back;

    // Gives every slot item its summary read afresh from the store.
    void refreshSlots();

protected:
    void initUI() override;
    void showExec(const Args& args) override;
    void resizeStage(platform::Event* e = nullptr) override;

private:
    void onSlotChosen(TileEvent& e);
    void toLevelSelect();
    void onOptionClick(platform::Event& e);
    void onOver(platform::Event& e);
    void onBack(platform::Event& e);
    void toStart();
};

} // namespace velmora
