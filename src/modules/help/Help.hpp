#pragma once
#include <memory>

#include "component/Button.hpp"
#include "dialog/Dialog.hpp"
#include "modules/help/HelpTile.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The help pages, opened from the war bar: the battle stands still while they are shown.
class Help : public Dialog, public Singleton<Help> {
public:
    static constexpr const char* VIEW = "velmora.modules.help.res.Help";

    Help();

    std::shared_ptr<HelpTile> helpTile;
    std::shared_ptr<Button> back;

protected:
    void initUI() override;
    void showExec(const Args& args) override;
    void hideExec(const Args& args) override;
    void resizeStage(platform::Event* e = nullptr) override;

private:
    void onBack(platform::Event& e);
    void onBackOver(platform::Event& e);
    void leave();
};

} // namespace velmora
