/*
 * Holds what all buildings share: appearing on the battlefield, keeping lists of the soldiers at
 * them, changing owner, talking in bubbles and answering the mouse. show registers the harbor with
 * ScenarioData, its layer, its listeners and two timers, and hide takes all of that back; destroy
 * hides first and then drops the soldiers. The soldier lists outlive a hide, so setSide, which
 * show calls, can act on those already standing there. Clicks go through the shared selection in
 * ScenarioData, which decides whether a harbor becomes a source or a target.
 */
#include "modules/core/harbor/Harbor.hpp"
#include "modules/core/harbor/PlayerSelection.hpp"

#include <algorithm>

#include "global/Application.hpp"
#include "global/GameLayers.hpp"
#include "global/Music.hpp"
#include "manager/eventManager/EventManager.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "modules/core/camp/Camp.hpp"
#include "modules/core/gate/Gate.hpp"
#include "modules/core/harbor/event/HarborEvent.hpp"
#include "modules/core/primitive/Primitive.hpp"
#include "modules/core/scenario/BattleLinks.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/core/soldier/Soldier.hpp"
#include "utils/JMath.hpp"

namespace velmora {

namespace {
// Whether a point in the parent's space hits what `part` draws.
bool partHit(const platform::DisplayObject* part, double lx, double ly) {
    if (!part || !part->visible()) return false;
    const platform::Matrix m = part->localMatrix();
    if (m.a * m.d - m.b * m.c == 0) return false; // scaled to nothing
    // Takes the point from the harbor's space into the part's own, where its geometry is tested.
    const platform::Point p = m.inverted().transformPoint({lx, ly});
    return part->hitsGeometry(p.x, p.y);
}

// The field the bubbles stay in: the stage above the war bar.
constexpr double STAGE_WIDTH = 800;
constexpr double FIELD_BOTTOM = 540;
// A bubble sits this far above its harbor, or, where that place would cover a count or a
// health bar, at the nearest place on a grid around it that keeps BUBBLE_MARGIN clear of them.
constexpr double BUBBLE_OFFSET_Y = 70;
constexpr double BUBBLE_MARGIN = 2;

// Moves of the bubble from its usual place, nearest first: up to 120 px higher or 60 px lower,
// up to 160 px to either side.
const std::vector<Vector2D>& bubbleShifts() {
    // Built and sorted on the first call only: 19 rows by 17 columns, 323 shifts.
    static const std::vector<Vector2D> shifts = [] {
        std::vector<Vector2D> all;
        for (int dy = -120; dy <= 60; dy += 10)
            for (int dx = -160; dx <= 160; dx += 20) all.emplace_back(dx, dy);
        // Sorted by squared distance, so (0, 0) comes first, then (0, -10) and (0, 10). The sort
        // is stable, so equal distances keep the build order, higher rows first and then left
        // before right: (0, -20), (-20, 0), (20, 0), (0, 20).
        std::stable_sort(all.begin(), all.end(),
                         [](const Vector2D& a, const Vector2D& b) { return a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y; });
        return all;
    }();
    return shifts;
}

// Removes the first match by address and does nothing when there is none. One match is enough,
// because addSoldier takes a soldier out before filing it.
void eraseSoldier(std::vector<std::shared_ptr<Soldier>>& list, const Soldier* soldier) {
    auto it = std::find_if(list.begin(), list.end(), [soldier](const auto& s) { return s.get() == soldier; });
    if (it != list.end()) list.erase(it);
}
} // namespace

// A null record becomes a blank one, so the other methods read harborVO without a check.
Harbor::Harbor(std::shared_ptr<HarborVO> record)
    : id(Application::BID++), harborVO(record ? std::move(record) : std::make_shared<HarborVO>()) {
    setMouseEnabled(true);
    setButtonMode(true);
    setUseHandCursor(true);
    init();
}

void Harbor::init() {
    redGlow = std::make_shared<platform::GlowFilter>(0xFE4C00, 1, 10, 10);
    // This very object marks a selected harbor: showsSelected looks for it by pointer, so an equal
    // but separate filter would not count.
    blueGlow = std::make_shared<platform::GlowFilter>(0xFFCC00, 1, 10, 10);
    whiteGlow = std::make_shared<platform::GlowFilter>(0xFFFFFF, 1, 10, 10);
    bubble = std::make_shared<Bubble>();
    flag = std::make_shared<SMovieClip>();
    flag->prefix = FLAG_PREFIX;
    addChild(flag);
    hpBar = Component::create<HPBar>(HPBar::HARBOR_CLIP);
    if (hpBar->view()) addChild(hpBar->view());
    quantity = std::make_shared<Quantity>();
    if (quantity->view()) addChild(quantity->view());
}

void Harbor::show() {
    // Clears an earlier showing first, so show may be called again without registering the harbor
    // twice. The call is virtual and runs a subclass's hide too.
    hide();
    addEvent();
    radius()->reset(0, 0);
    position()->reset(0, 0);
    velocity()->reset(0, 0);
    const std::string art = prefix + std::to_string(harborVO->cfID);
    Primitive::cacheFrames(art);
    stop(art, 1);
    // Health returns to full at every show.
    curHp = harborVO->hp;
    setSide(harborVO->side);
    move(harborVO->x, harborVO->y);
    bubble->move(harborVO->x, harborVO->y - BUBBLE_OFFSET_Y);
    ScenarioData::ins().addHarbor(sharedAs<Harbor>());
    LayerManager::popUp(sharedAs<platform::DisplayObject>(), GameLayers::GAME_HARBOR);
    TimeManager::ins().add(TimeManager::TIMER, platform::callback(this, &Harbor::clearSpy), 1000);
    // Drawn once per show, between 10 and 50 seconds, so harbors do not all talk in step; the
    // period then stays the same until the next show.
    bubblePeriod_ = JMath::getRandomRange(10000, 50000);
    TimeManager::ins().add(TimeManager::TIMER, platform::callback(this, &Harbor::showBubble), bubblePeriod_);
}

// Undoes show step by step, but leaves the record and the soldier lists as they are.
void Harbor::hide() {
    removeEvent();
    ScenarioData::ins().removeHarbor(this);
    LayerManager::remove(this);
    TimeManager::ins().remove(platform::callback(this, &Harbor::clearSpy));
    TimeManager::ins().remove(platform::callback(this, &Harbor::showBubble));
    bubble->hide();
}

void Harbor::destroy() {
    hide();
    if (flag) flag->destroy();
    if (hpBar) hpBar->destroy();
    // All four lists: a destroyed harbor holds on to no soldier.
    friends.clear();
    anchoredFriends.clear();
    enemeies.clear();
    anchoredEnemeies.clear();
    SMovieClip::destroy();
}

void Harbor::addEvent() {
    removeEvent();
    EventManager::MAIL_MAN->addEventListener(HarborEvent::REMOVE, platform::listener(this, &Harbor::onRemove));
    addEventListener(platform::MouseEvent::CLICK, platform::listener(this, &Harbor::readyForAlliance));
    addEventListener(platform::MouseEvent::ROLL_OVER, platform::listener(this, &Harbor::showAttackCursor));
    addEventListener(platform::MouseEvent::MOUSE_MOVE, platform::listener(this, &Harbor::showTip));
}

void Harbor::removeEvent() {
    EventManager::MAIL_MAN->removeEventListener(HarborEvent::REMOVE, platform::listener(this, &Harbor::onRemove));
    removeEventListener(platform::MouseEvent::CLICK, platform::listener(this, &Harbor::readyForAlliance));
    removeEventListener(platform::MouseEvent::ROLL_OVER, platform::listener(this, &Harbor::showAttackCursor));
    removeEventListener(platform::MouseEvent::MOUSE_MOVE, platform::listener(this, &Harbor::showTip));
    // addEvent does not add this listener; showAttackCursor and showTip do while the pointer is
    // over the harbor, so it may be pending here.
    removeEventListener(platform::MouseEvent::ROLL_OUT, platform::listener(this, &Harbor::hideAttackCursor));
}

// The event is not examined: one REMOVE on the bus destroys each harbor that is listening.
void Harbor::onRemove(platform::Event&) { destroy(); }

void Harbor::addSoldier(const std::shared_ptr<Soldier>& soldier) {
    if (!soldier) return;
    // Taking the soldier out first makes this a refiling as well. A soldier added while walking is
    // in friends only; added again once anchored, it is in friends and anchoredFriends, once in
    // each. Side 0 is filed nowhere.
    removeSoldier(soldier.get());
    if (soldier->side == 1) {
        friends.push_back(soldier);
        if (soldier->anchored) anchoredFriends.push_back(soldier);
    } else if (soldier->side == -1) {
        enemeies.push_back(soldier);
        if (soldier->anchored) anchoredEnemeies.push_back(soldier);
    }
}

void Harbor::removeSoldier(const Soldier* soldier) {
    // All four lists are searched, since the soldier's side or anchored flag may have changed
    // after it was filed.
    eraseSoldier(friends, soldier);
    eraseSoldier(anchoredFriends, soldier);
    eraseSoldier(enemeies, soldier);
    eraseSoldier(anchoredEnemeies, soldier);
}

// A new list, the player's soldiers first, so a caller may walk it while the harbor's own lists
// change.
std::vector<std::shared_ptr<Soldier>> Harbor::total() const {
    std::vector<std::shared_ptr<Soldier>> all;
    all.reserve(friends.size() + enemeies.size());
    all.insert(all.end(), friends.begin(), friends.end());
    all.insert(all.end(), enemeies.begin(), enemeies.end());
    return all;
}

// Changes the owner and brings soldiers, flag and count in line with it. A neutral side is only
// stored: flag and count stay as they were.
void Harbor::setSide(int32_t value) {
    harborVO->side = value;
    if (value == 1) {
        const bool isGate = dynamic_cast<const Gate*>(this) != nullptr;
        const bool isCamp = dynamic_cast<const Camp*>(this) != nullptr;
        // Walked on a copy: the loop calls out (effects, sounds) and must not depend on the
        // list staying as it is.
        const auto standing = friends;
        for (const auto& s : standing) {
            // Cleared for each friend first, then set again only for living, anchored ones at a
            // gate; at another kind of harbor the flag is thus dropped.
            s->wormhole = false;
            if (!s->alive || !s->anchored) continue;
            if (isGate) {
                s->wormhole = true;
                continue;
            }
            // Soldiers already of the upgraded type are passed over, so setting side 1 again does
            // not upgrade them twice.
            if (s->soldierVO.cfID == Soldier::UPGRADED_TYPE || !isCamp) continue;
            s->upgradeAtCamp();
        }
        playFlag(0);
        quantity->setSide(1);
        // Read after the loop, so the count reflects whatever the upgrades did to the lists.
        quantity->setTotal(numFriendsAnchored());
    } else if (value == -1) {
        playFlag(1);
        quantity->setSide(-1);
        quantity->setTotal(numEnemeiesAnchored());
    }
}

void Harbor::playFlag(int which) {
    const std::string name = flag->prefix + std::to_string(which);
    Primitive::cacheFrames(name);
    flag->play(name);
}

void Harbor::showBubble() {
    // Nothing pops up over a screen the player is reading.
    if (BattleLinks::screenOverBattle()) return;
    // The line is chosen before the place is sought, so that the search measures the bubble with
    // the text it will show.
    bubble->pickLine();
    const auto spot = bubbleSpot();
    if (!spot) {
        bubble->hide(); // no room this time; the next period tries again
        return;
    }
    bubble->move(spot->x, spot->y);
    BattleLinks::playEffect(Music::BUBBLE);
    bubble->popUp();
}

// Gives the boxes of the count and the health bar in the parent layer's space, where those of
// different harbors can be compared. For an unscaled harbor at (300, 200), a bar at (45, -100)
// lands at (345, 100).
std::vector<platform::Rectangle> Harbor::readouts() const {
    std::vector<platform::Rectangle> out;
    const platform::Matrix toLayer = localMatrix();
    // The count's whole box: a number may appear in it while the bubble is up.
    if (quantity && quantity->view()) out.push_back(toLayer.transformRect(quantity->area()));
    if (hpBar && hpBar->view()) {
        const auto& bar = hpBar->view();
        out.push_back(toLayer.transformRect(bar->boundsThrough(bar->localMatrix())));
    }
    return out;
}

// Tries the shifts from nearest to farthest and returns the first place that lies inside the field
// and clear of the readouts of all registered harbors, or nothing. If the bubble spans 50 px to
// each side of its anchor and the harbor is at x 30, the usual place would start at -20; the shift
// (20, 0) starts at 0 and is the first that can fit.
std::optional<Vector2D> Harbor::bubbleSpot() const {
    std::vector<platform::Rectangle> keepClear;
    for (const auto& h : ScenarioData::ins().harborStore)
        if (h) {
            const auto own = h->readouts();
            keepClear.insert(keepClear.end(), own.begin(), own.end());
        }
    auto clear = [&](const platform::Rectangle& area) {
        if (area.left() < 0 || area.right() > STAGE_WIDTH || area.top() < 0 || area.bottom() > FIELD_BOTTOM)
            return false;
        return std::none_of(keepClear.begin(), keepClear.end(), [&](const platform::Rectangle& r) {
            // Widened on both sides: a readout from x 100 to 140 blocks 98 to 142.
            const platform::Rectangle around{r.x - BUBBLE_MARGIN, r.y - BUBBLE_MARGIN, r.width + 2 * BUBBLE_MARGIN,
                                             r.height + 2 * BUBBLE_MARGIN};
            return around.intersects(area);
        });
    };
    const platform::Rectangle around = bubble->footprintAt(0, 0); // the same shape at every place
    for (const auto& shift : bubbleShifts()) {
        const double ax = harborVO->x + shift.x, ay = harborVO->y - BUBBLE_OFFSET_Y + shift.y;
        if (clear({around.x + ax, around.y + ay, around.width, around.height})) return Vector2D(ax, ay);
    }
    return std::nullopt;
}

// Kills soldiers whose side no longer matches the list they are filed in, at most one per list in
// each run. The search ends before die() is called, so die() may change the lists, and the copied
// pointer keeps the soldier alive through the call.
void Harbor::clearSpy() {
    auto spyIn = [](const std::vector<std::shared_ptr<Soldier>>& list, int32_t wrongSide) {
        auto it = std::find_if(list.begin(), list.end(), [wrongSide](const auto& s) { return s->side == wrongSide; });
        return it == list.end() ? nullptr : *it;
    };
    if (auto spy = spyIn(friends, -1)) spy->die();
    if (auto spy = spyIn(enemeies, 1)) spy->die();
}

bool Harbor::hitsGeometry(double lx, double ly) const {
    // The count decides through covers() what part of it can be hit, so the loop below skips its
    // view.
    if (quantity && quantity->covers(lx, ly)) return true;
    const platform::DisplayObject* count = quantity ? quantity->view().get() : nullptr;
    for (const auto& part : children())
        if (part.get() != count && partHit(part.get(), lx, ly)) return true;
    return hitContent(lx, ly);
}

const platform::FilterList& Harbor::glow() const { return canvas()->filters(); }

// Replaces the whole filter list, so a harbor carries one glow at a time.
void Harbor::setGlow(const std::shared_ptr<platform::GlowFilter>& g) { canvas()->setFilters({g}); }

void Harbor::removeGlow() { canvas()->setFilters({}); }

bool Harbor::showsSelected() const {
    const auto& filters = glow();
    return std::find(filters.begin(), filters.end(), blueGlow) != filters.end();
}

// A plain click with nothing selected picks this harbor as a source if it may be one. With a
// selection, a click on a selected harbor does nothing, and a click on another one sends the order
// to it: with A selected, clicking B orders A's side on to B.
void Harbor::readyForAlliance(platform::MouseEvent& event) {
    BattleLinks::playEffect(Music::BUTTON_CLICK);
    const auto& selection = ScenarioData::ins().friendAliance;
    // Shift adds a source or takes one out; the guide teaches only the plain clicks.
    if (event.shiftKey && PlayerSelection::selectable(*this) && !BattleLinks::guideRunning()) {
        if (PlayerSelection::contains(this)) PlayerSelection::remove(this);
        else PlayerSelection::add(sharedAs<Harbor>());
        return;
    }
    if (selection.empty()) {
        if (PlayerSelection::selectable(*this)) PlayerSelection::add(sharedAs<Harbor>());
        return;
    }
    if (PlayerSelection::contains(this)) return;
    PlayerSelection::orderOn(sharedAs<Harbor>());
}

void Harbor::showAttackCursor(platform::MouseEvent&) {
    addEventListener(platform::MouseEvent::ROLL_OUT, platform::listener(this, &Harbor::hideAttackCursor));
    BattleLinks::playEffect(Music::BUTTON_OVER);
    // A neutral harbor counts as a target of attack, since side 0 is below 1. The selection takes
    // precedence over an armed spell.
    if (!ScenarioData::ins().friendAliance.empty())
        BattleLinks::showCursor(side() < 1 ? BattleLinks::CURSOR_ATTACK : BattleLinks::CURSOR_MOVETO);
    else if (BattleLinks::spellArmed())
        BattleLinks::showCursor(BattleLinks::CURSOR_SPELL_BANNED);
    if (side() == 1) setGlow(blueGlow);
    else if (side() == -1) setGlow(redGlow);
    else setGlow(whiteGlow);
}

void Harbor::hideAttackCursor(platform::MouseEvent&) {
    removeEventListener(platform::MouseEvent::ROLL_OUT, platform::listener(this, &Harbor::hideAttackCursor));
    const auto& selection = ScenarioData::ins().friendAliance;
    if (!selection.empty()) BattleLinks::hideCursor();
    else if (BattleLinks::spellArmed()) BattleLinks::showCursor(BattleLinks::CURSOR_SPELL_ALLOWED);
    // Asks the selection itself, not showsSelected(): hovering gives the player's harbors the same
    // blueGlow, so the glow cannot tell the two apart here.
    const bool selected = std::any_of(selection.begin(), selection.end(), [this](const auto& h) { return h.get() == this; });
    if (!selected) removeGlow();
}

void Harbor::showTip(platform::MouseEvent&) {
    // A move also arms the roll-out, so leaving is noticed even if the pointer was already over
    // the harbor when its listeners were renewed.
    addEventListener(platform::MouseEvent::ROLL_OUT, platform::listener(this, &Harbor::hideAttackCursor));
}

} // namespace velmora
