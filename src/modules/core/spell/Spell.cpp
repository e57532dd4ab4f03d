/*
 * Gives a pooled spell its two ways of acting after revive: release keeps it in place on a
 * repeating clock tick until a delayed die, and shoot steers it by a motion callback until it
 * lands. Both deal damage through hurtAround, which asks the battle's quadtree for the soldiers in
 * a square, and both end in die, which returns the spell to the pool. revive must come first,
 * because it sets `spellVO`, whose duration, attack and hit effect the rest read.
 */
#include "modules/core/spell/Spell.hpp"

#include <any>
#include <climits>
#include <memory>

#include "manager/eventManager/EventManager.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "modules/core/ball/event/BallEvent.hpp"
#include "modules/core/effect/Effect.hpp"
#include "modules/core/scenario/Scenario.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/core/soldier/Soldier.hpp"

namespace velmora {

namespace {
constexpr double MAX_FORCE = 40;
constexpr int32_t OPPONENT = -1;

std::shared_ptr<Vector2D> pointIn(const TimeManager::Params& args) {
    if (args.empty()) return nullptr;
    // The pointer form of any_cast answers null for a parameter of another type instead of
    // throwing.
    const auto* p = std::any_cast<std::shared_ptr<Vector2D>>(&args[0]);
    return p ? *p : nullptr;
}
} // namespace

Spell::Spell() { prefix = PREFIX; }

void Spell::revive(int32_t cfID, double x, double y, int32_t newSide, int32_t times) {
    Primitive::revive(cfID, x, y, newSide, times);
    spellVO.reset(cfID);
    const std::string name = prefix + std::to_string(cfID);
    cacheFrames(name);
    // A negative count becomes 0 before the cast, where -1 would turn into a huge unsigned number.
    play(name, 1, INT_MAX, static_cast<unsigned>(times < 0 ? 0 : times));
}

void Spell::release(const Vector2D& point) {
    auto& clock = TimeManager::ins();
    // The clock is given its own copy of the point, so the caller's may go out of scope.
    clock.add(TimeManager::TIMER, platform::callback(this, &Spell::working), TICK_MS,
              {std::make_shared<Vector2D>(point)});
    clock.add(TimeManager::DELAY, platform::callback(this, &Spell::die), spellVO.duration());
}

void Spell::shoot(const Vector2D& target) {
    if (!alive) return;
    setMaxForce(MAX_FORCE);
    setMass(1);
    setMaxSpeed(SHOT_SPEED);
    addMotion(platform::callback(this, &Spell::shooting), {std::make_shared<Vector2D>(target)});
}

void Spell::die() {
    // The delayed end and the teardown event can both ask for this; only the first gives the spell
    // back.
    if (!alive) return;
    Primitive::die();
    ScenarioData::ins().giveBackSpell(sharedAs<Spell>());
    auto& clock = TimeManager::ins();
    clock.remove(platform::callback(this, &Spell::working));
    clock.remove(platform::callback(this, &Spell::die));
}

void Spell::working(const Params& args) {
    if (const auto point = pointIn(args)) hurtAround(*point, WORK_SIDE);
}

void Spell::shooting(const Params& args) {
    if (!alive) return;
    const auto target = pointIn(args);
    if (!target) return;
    if (position()->distanceBetween(*target) > LAND_DISTANCE) {
        steerToward(*target, maxSpeed());
        update();
        return;
    }
    hurtAround(*target, LAND_SIDE);
    die();
    if (auto effect = ScenarioData::ins().takeEffect()) effect->revive(spellVO.hit(), x(), y(), side, 1);
}

void Spell::hurtAround(const Vector2D& centre, double squareSide) const {
    const auto& tree = Scenario::ins().quardTree;
    if (!tree) return;
    // A point at (100, 60) with a side of 40 gives the square from (80, 40) to (120, 80).
    const double half = squareSide / 2;
    // A soldier stored in two cells that the square overlaps is listed, and hurt, twice.
    for (const auto& s : tree->retrieve({centre.x - half, centre.y - half, squareSide, squareSide}))
        if (s->alive && s->side == OPPONENT) s->setCurHp(s->curHp() - spellVO.attack());
}

void Spell::addEvent() {
    EventManager::MAIL_MAN->addEventListener(BallEvent::DIE, platform::listener(this, &Spell::dieing));
}

void Spell::removeEvent() {
    EventManager::MAIL_MAN->removeEventListener(BallEvent::DIE, platform::listener(this, &Spell::dieing));
}

void Spell::dieing(platform::Event&) { die(); }

} // namespace velmora
