#include "dialog/Dialog.hpp"

#include "component/event/ButtonEvent.hpp"
#include "manager/eventManager/EventManager.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "manager/loaderManager/LoaderManager.hpp"
#include "manager/resManager/ResManager.hpp"
#include "platform/display/Stage.hpp"

namespace velmora {

using platform::MouseEvent;

std::string Dialog::prefix;
std::string Dialog::suffix;

Dialog::Dialog(std::string name) : name_(std::move(name)) {}

// Listener identity is (owner, method): a dialog that went away still listening would leave a
// dead entry on the bus that keeps a later object at the same address from being heard.
Dialog::~Dialog() { EventManager::MAIL_MAN->off(LayerManager::STAGE_RESIZED, this, &Dialog::onStageResized); }

void Dialog::iniParas(std::string className, std::string resUrl, std::shared_ptr<IDownloadSkin> loaderBar,
                      std::shared_ptr<platform::DisplayObjectContainer> layer, bool center, bool mode, double alpha,
                      uint32_t color) {
    className_ = std::move(className);
    if (!resUrl.empty()) resUrl_ = prefix + resUrl + "?v=" + suffix;
    loaderBar_ = std::move(loaderBar);
    layer_ = layer ? std::move(layer) : LayerManager::LAYER6;
    center_ = center;
    mode_ = mode;
    alpha_ = alpha;
    color_ = color;
}

bool Dialog::viewClassAvailable() const {
    // The test makes one instance and drops it.
    return ResManager::ins().getResObjectAs<platform::MovieClip>(className_) != nullptr;
}

void Dialog::show(const Args& args) {
    if (!viewClassAvailable()) {
        // The view's library must be loaded first; show runs again when it has arrived. An empty
        // address is refused by the loader, and nothing happens.
        LoaderManager::ins().addLoader(resUrl_, false, ResLoader::RESTYPE_FILE, loaderBar_,
                                       {ResLoader::CallBack::Full(platform::callback(this, &Dialog::onLibraryLoaded))});
        return;
    }
    if (!isInit_) initUI();
    // A destroyed dialog has no view any more: it is not shown again, and doesn't claim to be.
    if (!view_) return;
    LayerManager::popUp(view_, layer_, center_, mode_, alpha_, color_);
    isShow_ = true;
    // A screen that shows more than the stage was laid out for by the resize: so is a view
    // shown after it.
    if (screenIsNotTheStage()) layOut();
    if (coordinate_) move(coordinate_->x, coordinate_->y);
    showExec(args);
}

void Dialog::onLibraryLoaded(const std::any& data, const std::string& url, const Args& extra) {
    // The loader's callback: show again with what it passes (the data, the address, the extras).
    Args args{data, url};
    args.insert(args.end(), extra.begin(), extra.end());
    show(args);
}

void Dialog::hide(const Args& args) {
    if (view_) LayerManager::remove(view_.get());
    isShow_ = false;
    hideExec(args);
}

void Dialog::move(double x, double y) {
    coordinate_ = platform::Point{x, y};
    if (view_) {
        view_->setX(x);
        view_->setY(y);
    }
}

void Dialog::destroy() {
    if (view_) LayerManager::remove(view_.get());
    view_.reset();
    isShow_ = false;
    removeEvent();
}

void Dialog::initUI() {
    view_ = ResManager::ins().getResObjectAs<platform::MovieClip>(className_);
    if (!view_) return;
    view_->setName(name_);
    view_->on(MouseEvent::MOUSE_DOWN, this, &Dialog::toTopLevel);
    view_->setMouseEnabled(false); // the view itself is no target; its children are

    bg_ = view_->getChildByName("bg");
    if (bg_) {
        bg_->setMouseEnabled(false);
        if (auto c = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(bg_)) c->setMouseChildren(false);
    }
    if (auto clip = view_->child<platform::MovieClip>("close")) {
        close_ = Component::create<Button>(clip);
        close_->on(ButtonEvent::CLICK, this, &Dialog::closeDlg);
    }
    if (auto clip = view_->child<platform::MovieClip>("yes")) {
        yes_ = Component::create<Button>(clip);
        yes_->on(ButtonEvent::CLICK, this, &Dialog::yesHandler);
    }
    if (auto clip = view_->child<platform::MovieClip>("no")) {
        no_ = Component::create<Button>(clip);
        no_->on(ButtonEvent::CLICK, this, &Dialog::noHandler);
    }
    dragPane_ = view_->child<platform::Sprite>("dragBar");
    if (dragPane_) {
        dragPane_->setButtonMode(true);
        dragPane_->setUseHandCursor(true);
        dragPane_->on(MouseEvent::MOUSE_DOWN, this, &Dialog::startDraging);
    }
    addEvent();
    isInit_ = true;
}

void Dialog::addEvent() {
    EventManager::MAIL_MAN->on(LayerManager::STAGE_RESIZED, this, &Dialog::onStageResized);
}

void Dialog::removeEvent() {
    EventManager::MAIL_MAN->off(LayerManager::STAGE_RESIZED, this, &Dialog::onStageResized);
}

void Dialog::onStageResized(platform::Event& e) { layOut(&e); }

void Dialog::layOut(platform::Event* e) {
    // Laid out with the shade at the stage's size, so that the view measures as designed.
    auto dim = view_ ? view_->getChildByName("dim") : nullptr;
    if (dim) {
        dim->setScaleX(1);
        dim->setScaleY(1);
        dim->setX(0);
        dim->setY(0);
    }
    resizeStage(e);
    if (!dim || !view_ || !LayerManager::STAGE || !screenIsNotTheStage()) return;
    const platform::Rectangle screen = LayerManager::STAGE->visibleArea();
    dim->setScaleX(screen.width / LayerManager::STAGE->stageWidth());
    dim->setScaleY(screen.height / LayerManager::STAGE->stageHeight());
    dim->setX(screen.x - view_->x());
    dim->setY(screen.y - view_->y());
}

bool Dialog::screenIsNotTheStage() {
    const auto& stage = LayerManager::STAGE;
    if (!stage) return false;
    return !(stage->visibleArea() == platform::Rectangle{0, 0, double(stage->stageWidth()), double(stage->stageHeight())});
}

void Dialog::resizeStage(platform::Event*) {
    if (!view_ || !LayerManager::STAGE) return;
    view_->setX((LayerManager::STAGE->stageWidth() - view_->width()) / 2);
    view_->setY((LayerManager::STAGE->stageHeight() - view_->height()) / 2);
}

void Dialog::toTopLevel(MouseEvent&) {
    if (view_) LayerManager::upToTop(view_.get());
}

void Dialog::closeDlg(platform::Event&) { hide(); }

void Dialog::yesHandler(platform::Event&) {
    if (yesResult) yesResult();
    hide();
}

void Dialog::noHandler(platform::Event&) {
    if (noResult) noResult();
    hide();
}

void Dialog::startDraging(MouseEvent&) {
    if (LayerManager::STAGE) LayerManager::STAGE->on(MouseEvent::MOUSE_UP, this, &Dialog::stopDraging);
    if (view_) view_->startDrag();
}

void Dialog::stopDraging(MouseEvent&) {
    if (LayerManager::STAGE) LayerManager::STAGE->off(MouseEvent::MOUSE_UP, this, &Dialog::stopDraging);
    if (view_) view_->stopDrag();
}

} // namespace velmora
