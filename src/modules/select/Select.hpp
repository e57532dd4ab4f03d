#pragma once
#include <memory>

#include "component/Button.hpp"
#include "component/TabBar.hpp"
#include "component/event/TabEvent.hpp"
#include "component/event/TileEvent.hpp"
#include "dialog/Dialog.hpp"
#include "modules/select/SelectTile.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The 27 levels of the chosen profile on pages of twelve, the three difficulties, and the way
// into a battle on an open level.
class Select : public Dialog, public Singleton<Select> {
public:
    static constexpr const char* VIEW = "velmora.modules.select.res.Select";
    // The controller's `hardness` that each difficulty tab sets: the extra casts per spell.
    static constexpr int HARDNESS[3] = {2, 1, 0};

    Select();

    std::shared_ptr<SelectTile> selectTile;
    std::shared_ptr<TabBar> menu;
    std::shared_ptr<Button> back;
    std::shared_ptr<Button> logoBtn;

protected:
    void initUI() override;
    void showExec(const Args& args) override;
    void resizeStage(platform::Event* e = nullptr) override;

private:
    void onLevelChosen(TileEvent& e);
    void onHardnessChosen(TabEvent& e);
    void onOver(platform::Event& e);
    void onBack(platform::Event& e);
    void toProfiles();
    void onLogo(platform::Event& e);
    void toCredits();
};

} // namespace velmora
