#pragma once
#include <memory>

#include "component/Button.hpp"
#include "component/TabBar.hpp"
#include "component/event/TabEvent.hpp"
#include "dialog/Dialog.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The pause panel over a battle: the battle stands still (the animation ticker's pause flag)
// while it is shown. Sound and music switches (tab 0 off, tab 1 on) mirror the top bar's
// toggles; resume, quit to the level select, or restart the level.
class Pause : public Dialog, public Singleton<Pause> {
public:
    static constexpr const char* VIEW = "velmora.modules.pause.res.Pause";

    Pause();

    std::shared_ptr<TabBar> soundTab;
    std::shared_ptr<TabBar> musicTab;
    std::shared_ptr<Button> resumeBtn;
    std::shared_ptr<Button> quitBtn;
    std::shared_ptr<Button> restartBtn;

protected:
    void initUI() override;
    void showExec(const Args& args) override;
    void hideExec(const Args& args) override;
    void resizeStage(platform::Event* e = nullptr) override;

private:
    void onSoundTab(TabEvent& e);
    void onMusicTab(TabEvent& e);
    void onTabOver(TabEvent& e);
    void onResume(platform::Event& e);
    void onQuit(platform::Event& e);
    void onRestart(platform::Event& e);
    void leave();
    // Set from the first of resume, quit and restart until the next show: a second click while
    // the panel fades out would act on a battle already gone (a restart after a quit would
    // start a battle under the level select).
    bool leaving_ = false;
};

} // namespace velmora
