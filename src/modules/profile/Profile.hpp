#pragma once
#include <memory>
#include <optional>

#include "component/Button.hpp"
#include "component/RadioGroup.hpp"
#include "component/event/RadioGroupEvent.hpp"
#include "component/event/TileEvent.hpp"
#include "dialog/Dialog.hpp"
#include "modules/profile/ProfileTile.hpp"
#include "modules/profile/ResumeOffer.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The three save slots: open an empty one, delete one after a confirmation, choose one to play
// (which loads its level records and leads to the level select). A slot with a kept battle
// first offers to resume it where it stood, or to abandon it.
class Profile : public Dialog, public Singleton<Profile> {
public:
    static constexpr const char* VIEW = "velmora.modules.profile.res.Profile";

    Profile();

    std::shared_ptr<ProfileTile> profileTile;
    std::shared_ptr<RadioGroup> options;
    std::shared_ptr<Button> back;
    std::shared_ptr<ResumeOffer> offer;

    // Gives every slot item its summary read afresh from the store.
    void refreshSlots();

protected:
    void initUI() override;
    void showExec(const Args& args) override;
    void resizeStage(platform::Event* e = nullptr) override;

private:
    void onSlotChosen(TileEvent& e);
    void toLevelSelect();
    // Loads the current slot's level records; the records then belong to that slot.
    void loadSlot();
    void onResumeChosen();
    void onAbandonChosen();
    void toResumedBattle();
    void onOptionClick(platform::Event& e);
    void onOver(platform::Event& e);
    void onBack(platform::Event& e);
    void toStart();

    // The kept battle the offer is about.
    std::optional<ReplayFile::Contents> kept_;
};

} // namespace velmora
