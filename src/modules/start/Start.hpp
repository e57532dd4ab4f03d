#pragma once
#include <memory>

#include "component/Button.hpp"
#include "component/event/TabEvent.hpp"
#include "dialog/Dialog.hpp"
#include "modules/start/Menu.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The start menu: play (to the profiles), a second item that only clicks, and more games.
class Start : public Dialog, public Singleton<Start> {
public:
    static constexpr const char* VIEW = "velmora.modules.start.res.Start";

    Start();

    std::shared_ptr<Menu> menu;
    std::shared_ptr<Button> logoBtn;

    // Leaves for the credits. No control calls it.
    void showCredits();

protected:
    void initUI() override;
    void showExec(const Args& args) override;
    void resizeStage(platform::Event* e = nullptr) override;

private:
    void onMenuClick(TabEvent& e);
    void onMenuOver(TabEvent& e);
    void toProfiles();
};

} // namespace velmora
