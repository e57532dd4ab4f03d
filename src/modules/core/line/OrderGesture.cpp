/*
 * Turns pointer and key events into selections and orders by way of one phase. A press notes its
 * start point and what lies under it, a move past the threshold turns the press into a drag or a
 * box, and the release clears the phase before acting on what it was. Decisions use the pointer
 * position stored from the events, while the drawing helpers prefer the presented position. No
 * pointer or key event arrives until attach() has run.
 */
#include "modules/core/line/OrderGesture.hpp"

#include <algorithm>
#include <cmath>

#include "global/GameLayers.hpp"
#include "global/Music.hpp"
#include "modules/core/harbor/Harbor.hpp"
#include "modules/core/harbor/PlayerSelection.hpp"
#include "modules/core/line/Line.hpp"
#include "modules/core/scenario/BattleLinks.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "platform/display/NativeApplication.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/PresentedPointer.hpp"

namespace velmora {

namespace {
// The order lines' look, as the harbors draw them.
constexpr double LINE_GAP = 5;
constexpr double LINE_DOT_RADIUS = 2;
// The box: the player's light blue, a thin wash inside.
constexpr uint32_t BOX_COLOR = 0x8EC5FF;
constexpr double BOX_FILL_ALPHA = 0.15;
constexpr double BOX_LINE = 1.5;
constexpr int KEY_A = 'A';

// These strings go into dump() as the gesture's name, so whatever reads the dump depends on them.
const char* phaseName(OrderGesture::Phase p) {
    switch (p) {
    case OrderGesture::Phase::Idle: return "idle";
    case OrderGesture::Phase::PressedOnHarbor: return "pressedOnHarbor";
    case OrderGesture::Phase::Dragging: return "drag";
    case OrderGesture::Phase::PressedOnGround: return "pressedOnGround";
    case OrderGesture::Phase::Boxing: return "box";
    }
    return "idle";
}
} // namespace

// The callback holds a bare `this`, so the destructor must unfollow or a later call would reach a
// dead object.
OrderGesture::OrderGesture() {
    platform::PresentedPointer::follow(this, [this] { drawAtPresentedPointer(); });
}

OrderGesture::~OrderGesture() { platform::PresentedPointer::unfollow(this); }

void OrderGesture::attach(platform::Stage& stage, platform::DisplayObject& ground) {
    // Held weakly, so the gesture does not keep the battlefield alive; once it is gone onGround()
    // answers false.
    ground_ = ground.self();
    // The ground's own press listener comes before the war bar's (which casts a chosen spell),
    // so it sees whether a spell was chosen when the press came.
    ground.on(platform::MouseEvent::MOUSE_DOWN, this, &OrderGesture::onGroundPress);
    stage.on(platform::MouseEvent::MOUSE_DOWN, this, &OrderGesture::onPress);
    stage.on(platform::MouseEvent::MOUSE_MOVE, this, &OrderGesture::onMove);
    stage.on(platform::MouseEvent::MOUSE_UP, this, &OrderGesture::onRelease);
    stage.on(platform::MouseEvent::RIGHT_MOUSE_DOWN, this, &OrderGesture::onRightPress);
    platform::NativeApplication::ins().on(platform::KeyboardEvent::KEY_DOWN, this, &OrderGesture::onKey);
}

// Leaves boxClickPending_ alone: that flag has to outlive the gesture until the click after the
// release asks for it. The stored coordinates stay too, and mean nothing while the phase is Idle.
void OrderGesture::reset() {
    phase_ = Phase::Idle;
    pressed_.reset();
    hideBox();
}

// Reading the flag also clears it, so one box excuses one click at most.
bool OrderGesture::takeBoxClick() {
    const bool pending = boxClickPending_;
    boxClickPending_ = false;
    return pending;
}

// An empty harbor store counts as no battle. Moves do not ask this once a drag or box is under
// way, so a screen that opens meanwhile takes effect at the release.
bool OrderGesture::enabled() {
    return !ScenarioData::ins().harborStore.empty() && !BattleLinks::guideRunning() &&
           !BattleLinks::screenOverBattle();
}

// Climbs from the target through its parents, so a press on a part inside a harbor finds that
// harbor. A null target, or one that is no display object, skips the loop and gives null.
std::shared_ptr<Harbor> OrderGesture::harborOf(platform::EventDispatcher* target) {
    auto* object = dynamic_cast<platform::DisplayObject*>(target);
    const auto& harbors = ScenarioData::ins().harborStore;
    for (platform::DisplayObject* o = object; o; o = o->parent()) {
        auto it = std::find_if(harbors.begin(), harbors.end(), [o](const auto& h) { return h.get() == o; });
        if (it != harbors.end()) return *it;
    }
    return nullptr;
}

// The straight distance from the press counts, not the path travelled: 4 across and 4 down is
// about 5.66 and still a click, while 6 across is enough. Once a drag or box has begun this is not
// asked again, so coming back to the start does not undo it.
bool OrderGesture::beyondStart(double x, double y) const {
    return std::hypot(x - startX_, y - startY_) >= DRAG_START;
}

// The reset drops a gesture whose release never arrived, and the flag is cleared so that an old
// box cannot swallow this new click. With a spell armed the phase stays Idle, so later moves draw
// nothing.
void OrderGesture::onGroundPress(platform::MouseEvent& e) {
    reset();
    boxClickPending_ = false;
    if (!enabled() || BattleLinks::spellArmed()) return;
    phase_ = Phase::PressedOnGround;
    startX_ = pointerX_ = e.stageX;
    startY_ = pointerY_ = e.stageY;
}

bool OrderGesture::onGround(platform::EventDispatcher* target) const {
    const auto ground = ground_.lock();
    for (auto* o = dynamic_cast<platform::DisplayObject*>(target); o && ground; o = o->parent())
        if (o == ground.get()) return true;
    return false;
}

void OrderGesture::onPress(platform::MouseEvent& e) {
    // A press on the ground was taken by the ground's own listener just before.
    if (onGround(e.target())) return;
    // Reached only for presses off the ground; otherwise this would wipe the PressedOnGround phase
    // that onGroundPress() has just set.
    reset();
    boxClickPending_ = false;
    if (!enabled()) return;
    auto harbor = harborOf(e.target());
    // Leaving the phase Idle here means that moves after a press on such a target are ignored.
    if (!harbor || !PlayerSelection::selectable(*harbor)) return;
    phase_ = Phase::PressedOnHarbor;
    pressed_ = harbor;
    startX_ = pointerX_ = e.stageX;
    startY_ = pointerY_ = e.stageY;
}

void OrderGesture::onMove(platform::MouseEvent& e) {
    if (phase_ == Phase::Idle) return;
    pointerX_ = e.stageX;
    pointerY_ = e.stageY;
    switch (phase_) {
    case Phase::PressedOnHarbor:
        // The move that crosses the threshold starts the drag and draws its lines at once, without
        // waiting for another move.
        if (beyondStart(e.stageX, e.stageY)) beginDrag();
        break;
    case Phase::Dragging: aimAt(e.stageX, e.stageY); break;
    case Phase::PressedOnGround:
        if (beyondStart(e.stageX, e.stageY)) drawBox(e.stageX, e.stageY);
        break;
    case Phase::Boxing: drawBox(e.stageX, e.stageY); break;
    case Phase::Idle: break;
    }
}

void OrderGesture::beginDrag() {
    auto source = pressed_.lock();
    // The soldiers may have left (or died) between the press and the drag.
    if (!source || !PlayerSelection::selectable(*source) || !enabled()) return reset();
    // A harbor already in the selection keeps the others beside it, so the order goes out from all
    // of them.
    if (!PlayerSelection::contains(source.get())) PlayerSelection::replace({source});
    phase_ = Phase::Dragging;
    aimAt(pointerX_, pointerY_);
}

void OrderGesture::aimAt(double x, double y) {
    // The presented position replaces the one passed in, but only for the lines: pointerX_ and
    // pointerY_ keep the event's values.
    if (const auto& at = platform::PresentedPointer::position()) {
        x = at->x;
        y = at->y;
    }
    std::vector<Vector2D> from;
    for (const auto& h : ScenarioData::ins().friendAliance)
        if (h) from.push_back(*h->position());
    BattleLinks::drawDotLines(from, Vector2D(x, y), LINE_GAP, LINE_DOT_RADIUS);
}

void OrderGesture::onRelease(platform::MouseEvent& e) {
    // reset() wipes both the phase and the pressed harbor, so they are copied first. The release
    // point is stored as well, because finishBox() takes its corner from there.
    const Phase was = phase_;
    const auto source = pressed_.lock();
    pointerX_ = e.stageX;
    pointerY_ = e.stageY;
    reset();
    // The gesture has already ended here, so when orders are not allowed it closes without an
    // order or a change of selection.
    if (!enabled()) return;
    if (was == Phase::Dragging) {
        // Put back only for finishDrag(), which compares the target with the harbor the drag began
        // on.
        pressed_ = source;
        finishDrag(e.target());
        pressed_.reset();
    } else if (was == Phase::Boxing) {
        finishBox(e.shiftKey);
        // Set after reset() and finishBox(), and only when the release is over the ground, for
        // that is where the extra click would land.
        boxClickPending_ = onGround(e.target());
    }
}

void OrderGesture::finishDrag(platform::EventDispatcher* target) {
    auto harbor = harborOf(target);
    // This test has to come before the next one: if the source harbor is gone, pressed_.lock() is
    // null too and would equal a null target.
    if (!harbor) {
        Line::ins().cancel(); // let go on the ground: as a click there
        return;
    }
    if (harbor == pressed_.lock()) {
        Line::ins().eraseLine(); // back where it began: selected, as after a first click
        return;
    }
    BattleLinks::playEffect(Music::BUTTON_CLICK);
    PlayerSelection::orderOn(harbor);
}

// Setting the phase here lets the first move past the threshold and the later ones share this
// method. The event's point goes into the state, and the picture may end elsewhere.
void OrderGesture::drawBox(double x, double y) {
    phase_ = Phase::Boxing;
    pointerX_ = x;
    pointerY_ = y;
    const platform::Point drawn = drawnPointer();
    shapeBox(drawn.x, drawn.y);
}

platform::Point OrderGesture::drawnPointer() const {
    if (const auto& at = platform::PresentedPointer::position()) return *at;
    return {pointerX_, pointerY_};
}

// Redraws between events and changes no state; in the other phases there is nothing to draw.
void OrderGesture::drawAtPresentedPointer() {
    const platform::Point at = drawnPointer();
    if (phase_ == Phase::Dragging) aimAt(at.x, at.y);
    else if (phase_ == Phase::Boxing) shapeBox(at.x, at.y);
}

// The box from where it began to (x, y), drawn only: the state's box is box().
void OrderGesture::shapeBox(double x, double y) {
    if (!boxShape_) {
        boxShape_ = std::make_shared<platform::Shape>();
        boxShape_->setName("orderBox");
        // Otherwise the box itself could become the target of the release beneath the pointer, and
        // onGround() would fail.
        boxShape_->setMouseEnabled(false);
    }
    if (!boxShape_->parent() && GameLayers::GAME_EFFECT) GameLayers::GAME_EFFECT->addChild(boxShape_);
    // The smaller coordinate and the absolute difference allow drawing in any direction: from
    // (100, 80) to (40, 120) gives x 40, y 80, width 60 and height 40.
    const platform::Rectangle r{std::min(startX_, x), std::min(startY_, y), std::fabs(x - startX_),
                                std::fabs(y - startY_)};
    auto& g = boxShape_->graphics();
    // Without this each redraw would add another rectangle over the last.
    g.clear();
    g.lineStyle(BOX_LINE, BOX_COLOR, 1);
    g.beginFill(BOX_COLOR, BOX_FILL_ALPHA);
    g.drawRect(r.x, r.y, r.width, r.height);
    g.endFill();
}

// The shape is taken off its layer but kept, and shapeBox() adds it again for the next box.
void OrderGesture::hideBox() {
    if (!boxShape_) return;
    boxShape_->graphics().clear();
    if (auto* parent = boxShape_->parent()) parent->removeChild(boxShape_.get());
}

std::optional<platform::Rectangle> OrderGesture::box() const {
    if (phase_ != Phase::Boxing) return std::nullopt;
    return platform::Rectangle{std::min(startX_, pointerX_), std::min(startY_, pointerY_),
                               std::fabs(pointerX_ - startX_), std::fabs(pointerY_ - startY_)};
}

void OrderGesture::finishBox(bool adding) {
    // Worked out afresh because onRelease() has already reset the phase, so box() would give
    // nothing here.
    const platform::Rectangle r{std::min(startX_, pointerX_), std::min(startY_, pointerY_),
                                std::fabs(pointerX_ - startX_), std::fabs(pointerY_ - startY_)};
    std::vector<std::shared_ptr<Harbor>> caught;
    // A harbor counts by its own x and y, edges included: with x from 40 to 100, one at 100 is
    // caught and one at 101 is not.
    for (const auto& h : PlayerSelection::ownWithSoldiers())
        if (h->x() >= r.left() && h->x() <= r.right() && h->y() >= r.top() && h->y() <= r.bottom()) caught.push_back(h);
    // With Shift an empty box changes nothing, since this returns before the empty case below.
    if (adding) {
        for (const auto& h : caught) PlayerSelection::add(h);
        return;
    }
    if (caught.empty()) {
        Line::ins().cancel(); // an empty box: as a click on the ground
        return;
    }
    PlayerSelection::replace(caught);
}

void OrderGesture::onRightPress(platform::MouseEvent&) {
    if (!enabled()) return;
    // Ends a drag or box in progress first, so the release that follows finds the phase Idle and
    // gives no order.
    reset();
    Line::ins().cancel();
}

void OrderGesture::onKey(platform::KeyboardEvent& e) {
    // Alt is ruled out because AltGr on some keyboard layouts reports itself as Ctrl and Alt
    // together.
    if (e.keyCode != KEY_A || !e.ctrlKey || e.altKey || !enabled()) return;
    reset();
    PlayerSelection::replace(PlayerSelection::ownWithSoldiers());
}

// The box is written as [x, y, width, height], or null outside the Boxing phase, and comes from
// the event pointer rather than the presented one.
nlohmann::json OrderGesture::dump() const {
    nlohmann::json out{{"gesture", phaseName(phase_)}, {"box", nullptr}};
    if (auto r = box()) out["box"] = {r->x, r->y, r->width, r->height};
    return out;
}

} // namespace velmora
