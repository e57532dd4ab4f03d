#pragma once
#include <memory>

#include "component/Button.hpp"
#include "component/TabBar.hpp"
#include "dialog/Dialog.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The credits panel: three tabs (without actions), a logo link and a back button to the start
// screen. Shown over a running battle, it holds the battle, and back returns to it instead.
class Credits : public Dialog, public Singleton<Credits> {
public:
    static constexpr const char* VIEW = "velmora.modules.credits.res.Credits";

    Credits();

    std::shared_ptr<TabBar> creditsTab;
    std::shared_ptr<Button> back;
    std::shared_ptr<Button> logoBtn;

protected:
    void initUI() override;
    void showExec(const Args& args) override;
    void hideExec(const Args& args) override;
    void resizeStage(platform::Event* e = nullptr) override;

private:
    void onOver(platform::Event& e);
    void onLogo(platform::Event& e);
    void onBack(platform::Event& e);
    void toStart();

    bool overBattle_ = false;
};

} // namespace velmora
