#pragma once
#include <memory>

#include "component/Button.hpp"
#include "component/event/TabEvent.hpp"
#include "dialog/Dialog.hpp"
#include "modules/start/Menu.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The start menu: play (to the profiles), the medals of the profiles, and the credits; the
// badge in the corner opens the credits too.
class Start : public Dialog, public Singleton<Start> {
public:
    static constexpr const char* VIEW = "velmora.modules.start.res.Start";

    Start();

    std::shared_ptr<Menu> menu;
    std::shared_ptr<Button> logoBtn;

    static constexpr int PLAY = 0;
    static constexpr int MEDALS = 1;
    static constexpr int CREDITS = 2;

protected:
    void initUI() override;
    void showExec(const Args& args) override;
    void resizeStage(platform::Event* e = nullptr) override;

private:
    void onMenuClick(TabEvent& e);
    void onMenuOver(TabEvent& e);
    void onLogo(platform::Event& e);
    void onLogoOver(platform::Event& e);
    void toProfiles();
    void toMedals();
    void toCredits();
};

} // namespace velmora
