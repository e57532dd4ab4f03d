#include "Main.hpp"

#include "global/Application.hpp"
#include "init/InitData.hpp"
#include "init/InitNet.hpp"
#include "init/InitRes.hpp"
#include "init/InitScene.hpp"
#include "manager/resManager/ResManager.hpp"
#include "platform/display/NativeApplication.hpp"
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
    // The game's cursor shape would stay under the overlay: the system pointer shows instead.
    Cursor::ins().setCovered(true);
    // Wiring again has no further effect: a listener is registered once.
    if (auto yes = myend_->getChildByName("btn_y")) yes->on(MouseEvent::CLICK, this, &Main::onLeave);
    if (auto no = myend_->getChildByName("btn_n")) no->on(MouseEvent::CLICK, this, &Main::onStay);
    if (auto more = myend_->getChildByName("btn_m")) more->on(MouseEvent::CLICK, this, &Main::onMoreGames);
}

void Main::onLeave(MouseEvent&) { platform::Ads::ins().exitOffer(); }

void Main::onStay(MouseEvent&) {
    if (myend_ && myend_->parent()) myend_->parent()->removeChild(myend_.get());
    Cursor::ins().setCovered(false);
}

void Main::onMoreGames(MouseEvent&) { platform::Ads::ins().moreGames(); }

// The global volume goes to 0 in the background and back to 1; the top bar's volumes stay.
void Main::onActivate(Event&) { platform::SoundMixer::setMasterVolume(1); }
void Main::onDeactivate(Event&) { platform::SoundMixer::setMasterVolume(0); }

} // namespace velmora
