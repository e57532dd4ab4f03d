/*
 * Runs the panel shown over a battle: it holds the battle and offers sound and music switches and
 * three ways out. The top bar owns the switch state; showExec copies it into the tabs, and a tab
 * click writes it back and sets the matching volume. Resume, quit and restart share one path:
 * leaving_ blocks a second choice, the view fades out, and leave hides the dialog. The hold taken
 * in showExec is given back in hideExec, not by the buttons themselves.
 */
#include "modules/pause/Pause.hpp"

#include "component/event/ButtonEvent.hpp"
#include "global/GameLayers.hpp"
#include "global/Music.hpp"
#include "guid/Guid.hpp"
#include "manager/soundManger/SoundManager.hpp"
#include "modules/BattleHold.hpp"
#include "modules/BattleLink.hpp"
#include "modules/Fade.hpp"
#include "modules/bg/BG.hpp"
#include "modules/select/Select.hpp"
#include "modules/topBar/PauseSwitches.hpp"
#include "modules/topBar/TopBar.hpp"

namespace velmora {

namespace {

constexpr int OFF = 0;
// A tab index, not a volume: the volume of a switch turned on is the separate TopBar::ON, so the
// two must not be swapped.
constexpr int ON = 1;

int indexOf(const TabEvent& e) {
    const int* index = std::any_cast<int>(&e.data);
    // -1 matches neither tab, so onSoundTab and onMusicTab drop an event that carries no int.
    return index ? *index : -1;
}

} // namespace

Pause::Pause() : Dialog("Pause"), Singleton("Setting has already existed") {
    iniParas(VIEW, "", nullptr, GameLayers::UI);
}

void Pause::initUI() {
    Dialog::initUI();
    if (!view_) return;
    // The panel's backdrop takes the clicks meant for the battlefield behind it.
    if (bg_) bg_->setMouseEnabled(true);

    soundTab = Component::create<TabBar>(view_->child<platform::MovieClip>("soundTab"), 2, true);
    musicTab = Component::create<TabBar>(view_->child<platform::MovieClip>("musicTab"), 2, true);
    for (const auto& tab : {soundTab, musicTab}) {
        // Set before the click listeners are attached below, so this cannot run onSoundTab or
        // onMusicTab. showExec replaces the value when the panel is shown.
        tab->setCurrentIndex(ON);
        tab->on(TabEvent::ITEM_OVER, this, &Pause::onTabOver);
    }
    soundTab->on(TabEvent::ITEM_CLICK, this, &Pause::onSoundTab);
    musicTab->on(TabEvent::ITEM_CLICK, this, &Pause::onMusicTab);
    // The top bar follows these switches when it is shown again after the battle.
    PauseSwitches::soundTab = soundTab;
    PauseSwitches::musicTab = musicTab;

    resumeBtn = Component::create<Button>(view_->child<platform::MovieClip>("resumeBtn"));
    quitBtn = Component::create<Button>(view_->child<platform::MovieClip>("quitBtn"));
    restartBtn = Component::create<Button>(view_->child<platform::MovieClip>("restartBtn"));
    resumeBtn->on(ButtonEvent::CLICK, this, &Pause::onResume);
    quitBtn->on(ButtonEvent::CLICK, this, &Pause::onQuit);
    restartBtn->on(ButtonEvent::CLICK, this, &Pause::onRestart);
}

void Pause::showExec(const Args&) {
    // The dialog is reused, and leaving_ is still true from the last exit; without this reset all
    // three buttons would ignore their clicks.
    leaving_ = false;
    BattleHold::hold(BattleHold::By::PauseScreen);
    auto& top = TopBar::ins();
    // A selected top bar button means muted, the reverse of the tab numbering: selected gives tab
    // 0, while unselected or no button gives tab 1.
    if (soundTab) soundTab->setCurrentIndex(top.soundBtn && top.soundBtn->selected() ? OFF : ON);
    SoundManager::ins().setVolByType(top.soundVolume, SoundManager::EFFECT);
    if (musicTab) musicTab->setCurrentIndex(top.musicBtn && top.musicBtn->selected() ? OFF : ON);
    SoundManager::ins().setVolByType(top.musicVolume, SoundManager::BG);
    Fade::in(view_, 300, 500);
}

void Pause::hideExec(const Args&) { BattleHold::release(BattleHold::By::PauseScreen); }

void Pause::resizeStage(platform::Event*) {
    if (!view_) return;
    view_->setX(0);
    view_->setY(0);
}

void Pause::onSoundTab(TabEvent& e) {
    auto& top = TopBar::ins();
    top.playEff(Music::BUTTON_CLICK);
    const int index = indexOf(e);
    if (index != OFF && index != ON) return;
    if (top.soundBtn) top.soundBtn->setSelected(index == OFF);
    top.soundVolume = index == OFF ? 0 : TopBar::ON;
    SoundManager::ins().setVolByType(top.soundVolume, SoundManager::EFFECT);
    // Called last, when the button and the volume both hold the new state.
    top.rememberSwitches();
}

void Pause::onMusicTab(TabEvent& e) {
    auto& top = TopBar::ins();
    top.playEff(Music::BUTTON_CLICK);
    const int index = indexOf(e);
    if (index != OFF && index != ON) return;
    if (top.musicBtn) top.musicBtn->setSelected(index == OFF);
    top.musicVolume = index == OFF ? 0 : TopBar::ON;
    SoundManager::ins().setVolByType(top.musicVolume, SoundManager::BG);
    top.rememberSwitches();
}

void Pause::onTabOver(TabEvent&) { TopBar::ins().playEff(Music::BUTTON_OVER); }

void Pause::onResume(platform::Event&) {
    if (leaving_) return;
    leaving_ = true;
    TopBar::ins().playEff(Music::BUTTON_CLICK);
    Fade::out(view_, 300, platform::callback(this, &Pause::leave));
}

void Pause::onQuit(platform::Event&) {
    if (leaving_) return;
    leaving_ = true;
    TopBar::ins().playEff(Music::BUTTON_CLICK);
    // The battle goes first; the level select and its background then come up while the panel is
    // still fading.
    BattleLink::hideBattle();
    Select::ins().show();
    BG::ins().show();
    Fade::out(view_, 300, platform::callback(this, &Pause::leave));
    Guid::ins().hide();
}

void Pause::onRestart(platform::Event&) {
    if (leaving_) return;
    leaving_ = true;
    TopBar::ins().playEff(Music::BUTTON_CLICK);
    // Hiding has to come before showing: in the reverse order the hide would take down the new
    // battle.
    BattleLink::hideBattle();
    BattleLink::showBattle(); // the same level record: a new battle starts at once
    Fade::out(view_, 300, platform::callback(this, &Pause::leave));
    // After the new battle has started its guide, so a restart runs without it.
    Guid::ins().hide();
}

// The common end of the three fades; hiding the dialog is what leads to hideExec and the release
// of the hold.
void Pause::leave() { hide(); }

} // namespace velmora
