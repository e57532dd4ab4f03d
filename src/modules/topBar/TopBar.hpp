#pragma once
#include <optional>
#include <string>

#include "component/Button.hpp"
#include "dialog/Dialog.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The small bar at the top of the menus with the sound and music toggles. It holds the effect
// and music volumes and is the one gateway through which the game plays sounds. The toggles
// start as the player last left them (the desktop settings), and every change is kept there.
class TopBar : public Dialog, public Singleton<TopBar> {
public:
    TopBar();

    // Plays a sound once as an effect at the effect volume.
    void playEff(const std::string& id);
    // Stops everything, then plays a sound as the music, repeating, at the music volume.
    void playBG(const std::string& id);
    void stopAll();
    // Keeps the toggles' state (here or on the pause screen) for the next start.
    void rememberSwitches() const;

    std::shared_ptr<Button> soundBtn; // selected: effects off
    std::shared_ptr<Button> musicBtn; // selected: music off
    // Both start where the toggles' "on" puts them, so that switching a toggle, or visiting the
    // pause screen, never changes what is heard; the output's headroom keeps the mix clear.
    static constexpr double ON = 1.0;
    double soundVolume = ON;
    double musicVolume = ON;

protected:
    void initUI() override;
    void showExec(const Args& args) override;
    void resizeStage(platform::Event* e = nullptr) override;

private:
    void soundHandler(platform::Event& e);
    void musicHandler(platform::Event& e);
    void overHandler(platform::Event& e);
    void applyRememberedSwitches();
    static void followSwitch(std::optional<int> index, Button& toggle, double& volume);
};

} // namespace velmora
