#include "Main.hpp"

#include "global/Application.hpp"
#include "init/InitData.hpp"
#include "init/InitNet.hpp"
#include "init/InitRes.hpp"
#include "init/InitScene.hpp"
#include "manager/resManager/ResManager.hpp"
#include "modules/BattleHold.hpp"
#include "modules/core/player/ProfileData.hpp"
#include "modules/pause/Pause.hpp"
#include "modules/result/Result.hpp"
#include "modules/warBar/WarBar.hpp"
#include "platform/display/NativeApplication.hpp"
#include "platform/display/TextField.hpp"
#include "platform/input/InputPath.hpp"
#include "platform/services/Ads.hpp"
#include "platform/sound/SoundMixer.hpp"
#include "tools/cursor/Cursor.hpp"

namespace velmora {

using platform::Event;
using platform::KeyboardEvent;
using platform::MouseEvent;
using platform::NativeApplication;

std::shared_ptr<Main> Main::create(const std::shared_ptr<platform::Stage>& stage) {
    auto main = std::make_shared<Main>();
    if (stage) stage->addChild(main);
    main->construct();
    return main;
}

Main::Main() {
    myend_ = ResManager::ins().getResObjectAs<platform::MovieClip>("mc_end");
    // Named like its library class, so that scripts and the state dump find it (mc_end.btn_n).
    if (myend_) myend_->setName("mc_end");
}

Main::~Main() {
    if (Application::MAIN == this) Application::MAIN = nullptr;
}

void Main::construct() {
    if (stage()) prepareStage();
    NativeApplication::ins().on(KeyboardEvent::KEY_DOWN, this, &Main::onKeyDown);
    NativeApplication::ins().on(Event::ACTIVATE, this, &Main::onActivate);
    NativeApplication::ins().on(Event::DEACTIVATE, this, &Main::onDeactivate);
    if (stage()) initialise();
    else on(Event::ADDED_TO_STAGE, this, &Main::onAddedToStage);
}

// The display surface and the advertising package need the stage, so a main object made off
// the display prepares them only once it is added.
void Main::prepareStage() {
    auto* s = stage();
    s->setAlign("TC");
    s->setDisplayState(platform::Stage::DisplayState::FullScreen);
    s->setScaleMode(platform::Stage::ScaleMode::ExactFit);
    platform::Ads::ins().init(std::static_pointer_cast<platform::Stage>(s->self()));
    platform::Ads::ins().setBannerPosition(platform::Ads::BOTTOM_RIGHT);
}

void Main::onAddedToStage(Event&) {
    prepareStage();
    initialise();
}

void Main::initialise() {
    off(Event::ADDED_TO_STAGE, this, &Main::onAddedToStage);
    Application::MAIN = this;
    Application::initStage(std::static_pointer_cast<platform::Stage>(stage()->self()));
    start();
}

// The chain: each stage is made just before it starts and is handed the step that starts the
// next one.
void Main::start() { InitData().start(platform::callback(this, &Main::startRes)); }
void Main::startRes() { InitRes().start(platform::callback(this, &Main::startNet)); }
void Main::startNet() {
    net_ = std::make_shared<InitNet>();
    net_->start(platform::callback(this, &Main::startScene));
}
void Main::startScene() { InitScene().start(platform::callback(this, &Main::chainDone)); }
void Main::chainDone() {} // the start screen is the game's first state

void Main::onKeyDown(KeyboardEvent& e) {
    if (e.keyCode == platform::Keys::BACK) {
        e.preventDefault();
        showExitOverlay();
    } else if (e.keyCode == platform::Keys::MENU) {
        e.preventDefault();
        platform::Ads::ins().showInterstitial();
    } else if (e.keyCode == platform::Keys::PAUSE) {
        // A desktop's Pause key opens the pause screen as the war bar's button does, in a battle
        // (Space and P, which also close it again, are the war bar's own keys).
        if (WarBar::exists() && WarBar::ins().isShow() && !(Pause::exists() && Pause::ins().isShow()) &&
            !(Result::exists() && Result::ins().isShow()))
            WarBar::ins().openPause();
    }
}

void Main::showExitOverlay() {
    auto* s = stage();
    if (!myend_ || !s) return;
    // On top of everything, above the layer manager's container.
    myend_->setX(0);
    myend_->setY(0);
    // Its shade covers the whole screen, also where the screen shows more than the stage.
    if (auto dim = myend_->getChildByName("dim")) {
        const platform::Rectangle screen = s->visibleArea();
        dim->setScaleX(screen.width / s->stageWidth());
        dim->setScaleY(screen.height / s->stageHeight());
        dim->setX(screen.x);
        dim->setY(screen.y);
    }
    s->addChild(myend_);
    if (auto info = myend_->child<platform::TextField>("info")) info->setText(exitQuestionText());
    // The battle waits while the player reads the question; Stay lets it go on where it was.
    if (BattleHold::battleUnderWay()) BattleHold::hold(BattleHold::By::ExitQuestion);
    // The game's cursor shape would stay under the overlay: the system pointer shows instead.
    Cursor::ins().setCovered(true);
    // Wiring again has no further effect: a listener is registered once.
    if (auto yes = myend_->getChildByName("btn_y")) yes->on(MouseEvent::CLICK, this, &Main::onLeave);
    if (auto no = myend_->getChildByName("btn_n")) no->on(MouseEvent::CLICK, this, &Main::onStay);
}

// A battle under way is not kept when the game ends: the question says so.
const char* Main::exitQuestionText() {
    if (ProfileData::ins().practice) return PRACTICE_TEXT;
    return BattleHold::battleUnderWay() ? BATTLE_TEXT : SAVED_TEXT;
}

void Main::onLeave(MouseEvent&) {
    // A battle played again from its record (a resume, a replay) holds the Leave that ended it;
    // played again, it leaves nothing: the battle stands at the exit question, as it was left.
    if (auto* s = stage(); s && s->inputPath().tapePlaying()) return;
    platform::Ads::ins().exitOffer();
}

void Main::onStay(MouseEvent&) {
    if (myend_ && myend_->parent()) myend_->parent()->removeChild(myend_.get());
    Cursor::ins().setCovered(false);
    BattleHold::release(BattleHold::By::ExitQuestion);
}

// The global volume goes to 0 in the background and back to 1; the top bar's volumes stay.
// A battle under way waits for the player: the focus gone, it shows the pause screen, which
// the player leaves as always. A battle that a screen already holds stays as it is; under the
// opening curtain (which a pause screen would hang behind) it just stands still, curtain and
// all, until the focus comes back.
void Main::onActivate(Event&) {
    platform::SoundMixer::setMasterVolume(1);
    BattleHold::release(BattleHold::By::FocusLost);
}

void Main::onDeactivate(Event&) {
    platform::SoundMixer::setMasterVolume(0);
    if (!BattleHold::battleUnderWay() || BattleHold::held()) return;
    if (!WarBar::ins().openPause()) BattleHold::hold(BattleHold::By::FocusLost);
}

} // namespace velmora
