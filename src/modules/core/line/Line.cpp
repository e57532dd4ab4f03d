/*
 * Draws the dotted order lines on the view's own graphics and turns clicks on open ground into a
 * dropped selection. initUI connects the cancel event, the view's clicks and the drag gesture; the
 * first two lead to cancel, which resets the gesture, the glows, the shared friendAliance list and
 * the line together. Both drawing calls clear the old dots once and leave the rest to addDots.
 */
#include "modules/core/line/Line.hpp"

#include "global/GameLayers.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "manager/eventManager/EventManager.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "platform/display/Stage.hpp"
#include "modules/core/harbor/Harbor.hpp"
#include "modules/core/line/event/LineEvent.hpp"
#include "modules/core/scenario/BattleLinks.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/core/scenario/data/ScenarioVO.hpp"
#include "platform/core/Dump.hpp"

namespace velmora {

namespace {
// The tutorial's step that answers a cancelled order on the first level.
constexpr int CANCEL_STEP = 3;
constexpr double CANCEL_STEP_X = 167;
constexpr double CANCEL_STEP_Y = 575;
} // namespace

Line::Line() : Dialog("Line"), Singleton("Line has already existed") {
    iniParas(VIEW_CLASS, "", nullptr, GameLayers::GAME_BG);
}

void Line::show(const Args& args) {
    // The overlay can be made before the layers are named; it always goes on the background.
    if (GameLayers::GAME_BG) layer_ = GameLayers::GAME_BG;
    Dialog::show(args);
}

void Line::initUI() {
    Dialog::initUI();
    if (!view_) return;
    // Unlike other screens, the view itself is the target: it is the open ground.
    view_->setMouseEnabled(true);
    EventManager::MAIL_MAN->addEventListener(LineEvent::CANCEL_ALLIANCE, platform::listener(this, &Line::onCancel));
    view_->addEventListener(platform::MouseEvent::CLICK, platform::listener(this, &Line::onGroundClick));
    if (LayerManager::STAGE) gesture_->attach(*LayerManager::STAGE, *view_);
}

void Line::resizeStage(platform::Event*) {
    if (!view_) return;
    view_->setX(0);
    view_->setY(0);
    const auto& stage = LayerManager::STAGE;
    if (!stage) return;
    const platform::Rectangle screen = stage->visibleArea();
    // Once made, the layer keeps following the screen even after that matches the stage again, so
    // it holds no outdated size.
    if (!beside_ && !screenIsNotTheStage()) return; // the overlay's own art covers the stage
    if (!beside_) {
        beside_ = std::make_shared<Layer>();
        beside_->setName("beside");
        // Index 0 puts it beneath the view's other children.
        view_->addChildAt(beside_, 0);
    }
    // Nothing to see, but a click on it is a click on the ground.
    beside_->resize(screen.width, screen.height);
    beside_->move(screen.x, screen.y);
}

void Line::drawDotLine(const Vector2D& start, const Vector2D& end, double gap, double radius, double thickness,
                       uint32_t color, double alpha) {
    progress_ = 0;
    if (!view_) return;
    view_->graphics().clear();
    addDots(start, end, gap, radius, thickness, color, alpha);
}

void Line::drawDotLines(const std::vector<Vector2D>& starts, const Vector2D& end, double gap, double radius,
                        double thickness, uint32_t color, double alpha) {
    progress_ = 0;
    if (!view_) return;
    view_->graphics().clear();
    for (const auto& start : starts) addDots(start, end, gap, radius, thickness, color, alpha);
}

// Callers check view_ and clear the graphics first, as this does neither. progress_ restarts per
// line, so after several it tells of the last one.
void Line::addDots(const Vector2D& start, const Vector2D& end, double gap, double radius, double thickness,
                   uint32_t color, double alpha) {
    progress_ = 0;
    const double d = start.distanceBetween(end);
    // Coinciding ends would divide by zero below; no dot is drawn and progress_ stays 0.
    if (d == 0) return;
    auto& g = view_->graphics();
    // A fraction of the whole distance: gap 5 and radius 2 over 36 pixels give 9 / 36 = 0.25, so
    // dots fall at 0, 9, 18 and 27 pixels, none on the end, and progress_ finishes at 1. gap + 2 *
    // radius must be above 0, or the loop would not end.
    const double step = (gap + 2 * radius) / d;
    g.lineStyle(thickness, color, alpha);
    const Vector2D along = end.subNew(start);
    while (progress_ < 1) {
        const Vector2D dot = start.addNew(along.multiplyNew(progress_));
        g.drawCircle(dot.x, dot.y, radius);
        progress_ += step;
    }
}

void Line::eraseLine() {
    if (view_) view_->graphics().clear();
}

void Line::cancel() {
    gesture_->reset();
    auto& selection = ScenarioData::ins().friendAliance;
    // The copy holds the harbors until cancel returns, even after the shared list is emptied.
    const auto selected = selection;
    for (const auto& h : selected) h->removeGlow();
    selection.clear();
    if (view_) view_->graphics().clear();
    // Level id 0 gets the step on each cancel, even when nothing was selected.
    const auto level = BattleLinks::currentScenario();
    if (level && level->id == 0) BattleLinks::sendGuidStep(CANCEL_STEP, CANCEL_STEP_X, CANCEL_STEP_Y);
}

void Line::onCancel(platform::Event&) { cancel(); }

void Line::onGroundClick(platform::MouseEvent&) {
    if (gesture_->takeBoxClick()) return; // the end of a box, not a click on the ground
    cancel();
}

void Line::registerDump() {
    // The instance is looked up when the section runs, not at registration.
    platform::Dump::ins().addSection("orders", [] { return Line::ins().dump(); });
}

nlohmann::json Line::dump() const {
    const auto& registry = ScenarioData::ins();
    nlohmann::json shown = nlohmann::json::array();
    // Collects indexes into harborStore, judged by the glow shown and not by membership in
    // friendAliance.
    for (size_t i = 0; i < registry.harborStore.size(); ++i)
        if (registry.harborStore[i] && registry.harborStore[i]->showsSelected()) shown.push_back(i);
    nlohmann::json out = gesture_->dump();
    out["share"] = OrderShare::name(registry.orderShare());
    out["shownSelected"] = shown;
    return out;
}

} // namespace velmora
