#include "tools/tip/SaveNotice.hpp"

#include "global/GameLayers.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "platform/display/TextField.hpp"

namespace velmora {

namespace {
constexpr double STAGE_WIDTH = 800;
constexpr double MARGIN = 6;
} // namespace

SaveNotice::SaveNotice() : Dialog("SaveNotice"), Singleton("SaveNotice has already existed") {
    iniParas(VIEW, "", nullptr, GameLayers::WARNNING);
}

std::string SaveNotice::textFor(const std::string& path) {
    return "Your progress could not be saved to " + path + ". The game goes on, but what you win now may be lost.";
}

std::string SaveNotice::unreadableTextFor(const std::string& path) {
    return "Your progress in " + path + " could not be read. It is left as it is and nothing is saved over it.";
}

void SaveNotice::tell(const std::string& path) { say(textFor(path)); }

void SaveNotice::say(const std::string& text) {
    text_ = text;
    show(); // laid out and timed afresh, also when it is already up
}

void SaveNotice::tellUnreadable(const std::string& path) { say(unreadableTextFor(path)); }

void SaveNotice::initUI() {
    Dialog::initUI();
    if (!view_) return;
    // A notice, not a control: clicks go to the game under it.
    view_->setMouseEnabled(false);
    view_->setMouseChildren(false);
    // The tip's pointer aims at something; this notice points at nothing.
    if (auto pointer = view_->getChildByName("tip")) pointer->setVisible(false);
}

void SaveNotice::showExec(const Args&) {
    if (!view_) return;
    layOut();
    view_->setX((STAGE_WIDTH - WIDTH) / 2);
    view_->setY(TOP);
    LayerManager::upToTop(view_.get());
    // Counted afresh from each failure.
    TimeManager::ins().add(TimeManager::DELAY, platform::callback(this, &SaveNotice::timeUp), SHOWN_MS);
}

void SaveNotice::hideExec(const Args&) { TimeManager::ins().remove(platform::callback(this, &SaveNotice::timeUp)); }

void SaveNotice::layOut() {
    auto field = view_->child<platform::TextField>("contentField");
    auto bg = view_->getChildByName("bg");
    if (!field || !bg) return;
    bg->setWidth(WIDTH);
    field->setBoxSize(WIDTH - 2 * MARGIN, field->boxHeight());
    field->setText(text_); // plain text: a path may hold anything
    field->setBoxSize(field->boxWidth(), field->textHeight() + 2 * MARGIN);
    bg->setHeight(field->boxHeight() + MARGIN);
    field->setX(MARGIN);
    field->setY(MARGIN / 2);
}

void SaveNotice::timeUp() { hide(); }

} // namespace velmora
