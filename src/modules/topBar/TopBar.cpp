/*
 * Keeps the effect and music volumes and applies them to the sound manager, by key when a sound
 * starts and by type when a switch changes. A selected toggle means off, so its volume is 0. The
 * remembered settings are read once the toggles are built, and a click on either toggle writes
 * both back. On each showing the pause screen's switches, if they exist, override the toggles
 * before the volumes are applied again.
 */
#include "modules/topBar/TopBar.hpp"

#include <climits>

#include "component/event/ButtonEvent.hpp"
#include "global/GameLayers.hpp"
#include "global/Music.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "platform/display/Stage.hpp"
#include "manager/soundManger/SoundManager.hpp"
#include "modules/topBar/PauseSwitches.hpp"
#include "platform/store/DesktopSettings.hpp"

namespace velmora {

TopBar::TopBar() : Dialog("TopBar"), Singleton("TopBar has already existed") {
    iniParas("velmora.modules.topBar.res.TopBar", "", nullptr, GameLayers::UI);
}

void TopBar::initUI() {
    Dialog::initUI();
    if (!view_) return;
    soundBtn = Component::create<Button>(view_->child<platform::MovieClip>("soundBtn"));
    soundBtn->setToggle(true);
    soundBtn->on(ButtonEvent::CLICK, this, &TopBar::soundHandler);
    soundBtn->on(ButtonEvent::OVER, this, &TopBar::overHandler);
    musicBtn = Component::create<Button>(view_->child<platform::MovieClip>("musicBtn"));
    musicBtn->setToggle(true);
    musicBtn->on(ButtonEvent::CLICK, this, &TopBar::musicHandler);
    musicBtn->on(ButtonEvent::OVER, this, &TopBar::overHandler);
    applyRememberedSwitches();
}

// Before anything plays: the first music starts silent when the player had turned it off.
void TopBar::applyRememberedSwitches() {
    const auto& settings = platform::DesktopSettings::ins();
    if (!settings.soundOn()) {
        // Only the toggle and the field change here; playEff and playBG hand the volume to the
        // manager when they start a sound.
        soundBtn->setSelected(true);
        soundVolume = 0;
    }
    if (!settings.musicOn()) {
        musicBtn->setSelected(true);
        musicVolume = 0;
    }
}

void TopBar::rememberSwitches() const {
    auto& settings = platform::DesktopSettings::ins();
    // The setting is the opposite of the toggle: selected is saved as off. A toggle that was never
    // built leaves its setting untouched.
    if (soundBtn) settings.setSoundOn(!soundBtn->selected());
    if (musicBtn) settings.setMusicOn(!musicBtn->selected());
}

void TopBar::playEff(const std::string& id) {
    SoundManager::ins().localPlay(id, SoundManager::EFFECT, 1);
    // The volume is set by key after the start, so a muted effect is still started, at volume 0.
    SoundManager::ins().setVolByKey(soundVolume, id);
}

void TopBar::playBG(const std::string& id) {
    SoundManager::ins().stopAll();
    SoundManager::ins().localPlay(id, SoundManager::BG, INT_MAX);
    SoundManager::ins().setVolByKey(musicVolume, id);
}

void TopBar::stopAll() { SoundManager::ins().stopAll(); }

void TopBar::overHandler(platform::Event&) { playEff(Music::BUTTON_OVER); }

void TopBar::soundHandler(platform::Event&) {
    playEff(Music::BUTTON_CLICK); // at the volume before the change
    // The handler reads the toggle without flipping it, so it relies on the button having changed
    // its state before CLICK arrives.
    soundVolume = soundBtn->selected() ? 0 : ON;
    SoundManager::ins().setVolByType(soundVolume, SoundManager::EFFECT);
    rememberSwitches();
}

void TopBar::musicHandler(platform::Event&) {
    // The click is an effect, so it follows soundVolume and is heard even with the music off.
    playEff(Music::BUTTON_CLICK);
    musicVolume = musicBtn->selected() ? 0 : ON;
    SoundManager::ins().setVolByType(musicVolume, SoundManager::BG);
    rememberSwitches();
}

void TopBar::showExec(const Args&) {
    // The pause screen's two switches, once it has built them, decide the toggles.
    // Tab 0 is "off", tab 1 "on"; any other index leaves the toggle as it is.
    followSwitch(PauseSwitches::soundIndex(), *soundBtn, soundVolume);
    SoundManager::ins().setVolByType(soundVolume, SoundManager::EFFECT);
    followSwitch(PauseSwitches::musicIndex(), *musicBtn, musicVolume);
    SoundManager::ins().setVolByType(musicVolume, SoundManager::BG);
}

void TopBar::followSwitch(std::optional<int> index, Button& toggle, double& volume) {
    // No index means the pause screen's switch doesn't exist, so the player's last choice on the
    // bar stands.
    if (!index || (*index != 0 && *index != 1)) return;
    const bool off = *index == 0;
    toggle.setSelected(off);
    // Writes through to the caller's soundVolume or musicVolume: index 0 gives 0, index 1 gives
    // 1.0. Nothing is saved here.
    volume = off ? 0 : ON;
}

// The two toggles keep to the screen's top right corner.
void TopBar::resizeStage(platform::Event*) {
    if (!view_) return;
    const platform::Rectangle screen = LayerManager::STAGE ? LayerManager::STAGE->visibleArea()
                                                           : platform::Rectangle{0, 0, 800, 600};
    const double stageWidth = LayerManager::STAGE ? LayerManager::STAGE->stageWidth() : 800;
    // Shifts the view by what the screen shows beyond the stage: a visible area from -100 to 900
    // on an 800 wide stage gives x = 100. Without a stage the fallback gives 0.
    view_->setX(screen.right() - stageWidth);
    view_->setY(screen.y);
}

} // namespace velmora
