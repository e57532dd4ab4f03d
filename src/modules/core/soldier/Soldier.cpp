/*
 * Runs a soldier's life from revive() to retire(). An order files it at a new harbor, by walking
 * or by a jump, and arrival sets the anchored flag, without which fightTick() does nothing. Blows
 * go through setCurHp(), which turns a value of 0 or less into die(). Both ways of dying pass
 * through leaveBattle() and end in retire(); die() may wait for an animation in between, with
 * dying_ marking the wait. The harbor's lists and shown count follow these moves, so a soldier is
 * refiled first and the count refreshed after.
 */
#include "modules/core/soldier/Soldier.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "display/movieclip/MovieRender.hpp"
#include "global/Music.hpp"
#include "manager/eventManager/EventManager.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "modules/core/camp/Camp.hpp"
#include "modules/core/effect/Effect.hpp"
#include "modules/core/gate/Gate.hpp"
#include "modules/core/harbor/Harbor.hpp"
#include "modules/core/res/ResData.hpp"
#include "modules/core/scenario/BattleLinks.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/core/soldier/event/SoldierEvent.hpp"
#include "platform/random/Random.hpp"
#include "utils/JMath.hpp"

namespace velmora {

namespace {
// Effect 4: the burst of an upgrade at a camp.
constexpr int32_t UPGRADE_EFFECT = 4;

// An empty effect pool just means no burst; the caller carries on.
void startEffect(int32_t effectId, double x, double y, int32_t side) {
    if (auto effect = ScenarioData::ins().takeEffect()) effect->revive(effectId, x, y, side);
}
} // namespace

Soldier::Soldier() {
    prefix = ResData::SOLDIER_PREFIX;
    hpBar = Component::create<HPBar>(HPBar::SOLDIER_CLIP);
    if (hpBar->view()) {
        hpBar->move(-6, -30);
        addChild(hpBar->view());
    }
}

std::string Soldier::clipName(const char* suffix) const {
    return prefix + std::to_string(soldierVO.cfID) + suffix;
}

// The old harbor is left before the new one files the soldier, so passing the current harbor
// refiles it. Anything that affects filing, such as the anchored flag, must be set before the
// call. Null only leaves.
void Soldier::setHarbor(const std::shared_ptr<Harbor>& target) {
    if (auto old = harbor_.lock()) old->removeSoldier(this);
    harbor_ = target;
    if (target) target->addSoldier(sharedAs<Soldier>());
}

void Soldier::setCurHp(int32_t value) {
    curHp_ = value;
    if (value <= 0) {
        hpBar->setProgress(0);
        die();
    } else {
        // The cast keeps the fraction: 15 of 60 hit points shows 0.25, where whole-number division
        // would show 0.
        hpBar->setProgress(static_cast<double>(value) / soldierVO.hp);
    }
}

void Soldier::revive(int32_t cfID, double x, double y, int32_t newSide, int32_t times) {
    // A soldier still playing its death (given back by a teardown's refill) starts a new life.
    dying_ = false;
    Primitive::revive(cfID, x, y, newSide, times);
    soldierVO.reset(cfID);
    anchored = false;
    wormhole = false;
    isFighting = false;
    setCurHp(soldierVO.hp);
    // A type without hit points dies at birth; nothing more of the birth applies.
    if (!alive) return;
    stand();
    ScenarioData::ins().addSoldier(sharedAs<Soldier>());
    // leaveBattle() removes this timer by naming the same callback, so the two must stay in step.
    TimeManager::ins().add(TimeManager::TIMER, platform::callback(this, &Soldier::fightTick), soldierVO.interval);
}

std::shared_ptr<Vector2D> Soldier::spotAt(const Harbor& h) const {
    // Two statements fix the order of the draws; as arguments of one call, their order would be up
    // to the compiler.
    const double dx = JMath::random(30);
    const double dy = 20 + JMath::random(10);
    return std::make_shared<Vector2D>(h.position()->x + dx, h.position()->y + dy);
}

void Soldier::walkTo(const std::shared_ptr<Harbor>& target) {
    if (!alive || !target) return;
    // Cleared before setHarbor() so that the new harbor does not count a walker as standing there,
    // and so that fightTick() rests on the way.
    anchored = false;
    const auto old = harbor();
    setHarbor(target);
    if (old) refreshCount(*old);
    setMaxForce(2);
    setMass(1);
    setMaxSpeed(soldierVO.speed);
    run();
    faceTo(*target->position());
    // The spot is drawn once and travels with the motion, so the destination stays put from tick
    // to tick.
    addMotion(platform::callback(this, &Soldier::walking), {spotAt(*target)});
}

void Soldier::walking(const Params& args) {
    if (!alive || anchored || MovieRender::pause) return;
    const auto destination = targetPoint(args);
    if (!destination) return;
    if (position()->distanceBetween(*destination) > arrivalThreshold()) {
        steerToward(*destination, maxSpeed());
        update();
        return;
    }
    // Set before the refiling below, which relies on it. It also makes later calls of this motion
    // return at the top. The wormhole flag is cleared here because the gifts may set it again.
    anchored = true;
    wormhole = false;
    const auto h = harbor();
    if (h) {
        // Filed again, now also among the harbor's standing soldiers.
        setHarbor(h);
        takeHarborGifts(*h, false);
        refreshCount(*h);
    }
    stand();
}

void Soldier::transmitTo(const std::shared_ptr<Harbor>& target) {
    if (!alive || !target) return;
    anchored = true;
    wormhole = false;
    // Remembered before setHarbor() replaces it, so that its count can be refreshed once the
    // soldier is gone.
    const auto left = harbor();
    setHarbor(target);
    takeHarborGifts(*target, true);
    refreshCount(*target);
    // The gate left behind shows one soldier fewer at once, like any harbor a walker leaves.
    if (left && left != target) refreshCount(*left);
    setPosition(spotAt(*target));
    markJump(); // thrown through the gate: it appears at the far one, not on the way
    stand();
    BattleLinks::playEffect(Music::TRANSMIT);
}

void Soldier::takeHarborGifts(Harbor& h, bool upgradeAnyType) {
    if (h.side() != 1 || side != 1) return;
    if (dynamic_cast<const Gate*>(&h)) {
        wormhole = true;
    } else if (dynamic_cast<const Camp*>(&h)) {
        // A walker already of the upgraded type gets nothing, so it cannot refill its hit points
        // by walking between camps; one that jumps in is upgraded whatever its type.
        if (upgradeAnyType || soldierVO.cfID != UPGRADED_TYPE) upgradeAtCamp();
    }
}

void Soldier::upgradeAtCamp() {
    // The type changes first, because the full hit points on the next line are those of the new
    // type.
    soldierVO.reset(UPGRADED_TYPE);
    setCurHp(soldierVO.hp);
    startEffect(UPGRADE_EFFECT, x(), y(), side);
    BattleLinks::playEffect(Music::UPGRADE);
}

// A soldier visiting a harbor of another side leaves the shown number alone.
void Soldier::refreshCount(Harbor& h) const {
    if (side == 1 && h.side() == 1) h.quantity->setTotal(h.numFriendsAnchored());
    else if (side == -1 && h.side() == -1) h.quantity->setTotal(h.numEnemeiesAnchored());
}

void Soldier::fightTick() {
    if (!alive || !anchored) return;
    const auto h = harbor();
    if (!h) return;
    if (side == h->side()) {
        const bool opponentFiled = side == 1 ? h->numEnemeies() > 0 : h->numFriends() > 0;
        if (!opponentFiled && isFighting) stand();
    }
    // Half the attack with the fraction dropped: an attack of 5 strikes for 2, and an attack of 1
    // for 0.
    const int32_t blow = static_cast<int32_t>(soldierVO.attack * 0.5);
    // The first standing soldier of another side takes the blow. The lists are walked in place:
    // the blow may kill it (which edits them), so nothing is read after it.
    auto strikeFirstIn = [&](const std::vector<std::shared_ptr<Soldier>>& list) {
        for (const auto& s : list) {
            if (!s->alive || !s->anchored || s->side == side) continue;
            const auto target = s;
            // Started only when not already fighting, since a fresh start on each tick would cut
            // the running swing short.
            if (!isFighting) attack();
            faceTo(*target->position());
            target->faceTo(*position());
            target->setCurHp(target->curHp() - blow);
            return true;
        }
        return false;
    };
    // The second list is searched only when the first held nobody to strike, so at most one
    // soldier is hit per tick.
    if (!strikeFirstIn(h->friends)) strikeFirstIn(h->enemeies);
    if (side == h->side()) {
        // Healing happens in the same tick as a strike and stops at the maximum: 98 plus a blow of
        // 5 becomes 100 when the harbor holds 100.
        h->curHp = std::min(h->curHp + blow, h->harborVO->hp);
    } else {
        faceTo(*h->position());
        if (!isFighting) attack();
        h->curHp -= blow;
        // A harbor at exactly 0 still holds. From 10, blows of 5 leave 5, then 0, and the third
        // takes it.
        if (h->curHp < 0) {
            h->harborVO->side = side;
            h->show();
            BattleLinks::playEffect(side == 1 ? Music::LIBERATE : Music::OCCUPY);
        }
    }
    h->hpBar->setProgress(static_cast<double>(h->curHp) / h->harborVO->hp);
}

void Soldier::faceTo(const Vector2D& point) {
    const double a = point.subNew(*position()).angle();
    const double magnitude = std::abs(scaleX());
    // Angles from -90 to 90 point right, straight up and down included. Taking the magnitude first
    // keeps repeated calls from flipping the soldier back.
    setScaleX(a >= -90 && a <= 90 ? magnitude : -magnitude);
}

void Soldier::stand() {
    isFighting = false;
    const std::string name = clipName(STAND);
    cacheFrames(name);
    play(name);
}

void Soldier::run() {
    isFighting = false;
    const std::string name = clipName(RUN);
    cacheFrames(name);
    play(name);
}

void Soldier::attack() {
    isFighting = true;
    const std::string name = clipName(ATTACK);
    cacheFrames(name);
    play(name, 1, INT_MAX, INT_MAX, platform::callback(this, &Soldier::onSwing));
}

void Soldier::onSwing() {
    // About half of the swings are heard.
    if (platform::Random::next() > 0.5) BattleLinks::playEffect(Music::SWING);
}

void Soldier::update() { integrate(); }

std::shared_ptr<Harbor> Soldier::leaveBattle() {
    // Cleared first, so that a further die() or DIE event during the steps below does nothing. The
    // harbor is read before it is dropped because the callers still need it for its count.
    alive = false;
    removeEvent();
    const auto h = harbor();
    setHarbor(nullptr);
    ScenarioData::ins().removeSoldier(this);
    BattleLinks::countLossAndKill(*this);
    TimeManager::ins().remove(platform::callback(this, &Soldier::fightTick));
    return h;
}

void Soldier::die() {
    if (!alive) return;
    const auto h = leaveBattle();
    if (side == 1) BattleLinks::playEffect(Music::DEATH1);
    else if (side == -1) BattleLinks::playEffect(Music::DEATH2);
    // Must be set before finishDying() can run, which otherwise returns without retiring the
    // soldier.
    dying_ = true;
    const std::string death = clipName(DEATH);
    // A soldier that is not ticking (hidden behind a door) or has no death art could never end
    // its animation; it leaves at once instead of staying on the field.
    const bool canPlayDeath = visible() && cacheFrames(death);
    if (canPlayDeath) play(death, 1, INT_MAX, 1, {}, platform::callback(this, &Soldier::finishDying));
    startEffect(soldierVO.death, x(), y(), side);
    if (h) refreshCount(*h);
    if (!canPlayDeath) finishDying();
}

void Soldier::finishDying() {
    // revive() clears the flag, so the late end of an earlier life's animation cannot retire a
    // soldier that is living again.
    if (!dying_) return;
    dying_ = false;
    retire();
}

void Soldier::retire() {
    removeMotion();
    setVisible(false);
    LayerManager::remove(this);
    // Handed back last, when the soldier is already still, hidden and off its layer, as the pool
    // may give it out again.
    ScenarioData::ins().giveBackSoldier(sharedAs<Soldier>());
}

void Soldier::onDie(platform::Event&) {
    // A soldier already playing its death is not alive, so a teardown leaves it to finish on its
    // own.
    if (!alive) return;
    const auto h = leaveBattle();
    retire();
    if (h) refreshCount(*h);
}

void Soldier::addEvent() {
    EventManager::MAIL_MAN->addEventListener(SoldierEvent::DIE, platform::listener(this, &Soldier::onDie));
}

void Soldier::removeEvent() {
    EventManager::MAIL_MAN->removeEventListener(SoldierEvent::DIE, platform::listener(this, &Soldier::onDie));
}

} // namespace velmora
