/*
 * Carries a ball from the pool to its strike and back. revive() loads its record and animation,
 * shoot() then adds shooting() as a motion, and each step steers closer until strike() deals the
 * damage and calls die().
 */
#include "modules/core/ball/Ball.hpp"

#include <string>

#include "manager/eventManager/EventManager.hpp"
#include "modules/core/ball/event/BallEvent.hpp"
#include "modules/core/effect/Effect.hpp"
#include "modules/core/res/ResData.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/core/soldier/Soldier.hpp"

namespace velmora {

namespace {
constexpr double MAX_FORCE = 40;
}

Ball::Ball() { prefix = ResData::BALL_PREFIX; }

void Ball::revive(int32_t cfID, double x, double y, int32_t newSide, int32_t times) {
    Primitive::revive(cfID, x, y, newSide, times);
    ballVO.reset(cfID);
    const std::string name = prefix + std::to_string(cfID);
    cacheFrames(name);
    // A negative count is raised to 0 first, as the cast would turn -1 into a huge number of
    // passes.
    play(name, 1, INT_MAX, static_cast<unsigned>(times < 0 ? 0 : times));
}

void Ball::shoot(const std::shared_ptr<Soldier>& target) {
    if (!alive || !target) return;
    soldier = target;
    soldierLife_ = target->revivals();
    setMaxForce(MAX_FORCE);
    setMass(1);
    setMaxSpeed(ballVO.speed);
    addMotion(platform::callback(this, &Ball::shooting), {target->position()});
}

void Ball::shooting(const Params& args) {
    if (!alive) return;
    const auto target = targetPoint(args);
    if (!target) return;
    // The limit itself counts as a hit: at 10.5 the ball flies on, at 10 it strikes.
    if (position()->distanceBetween(*target) > STRIKE_DISTANCE) {
        steerToward(*target, maxSpeed());
        update();
        return;
    }
    strike();
}

void Ball::strike() {
    // The ball may be the last holder of its target: keep it for the length of the strike.
    const auto target = soldier;
    // A target shot at in life 3 and now in life 4 loses nothing, though the ball still dies with
    // its effect.
    if (target && target->revivals() == soldierLife_) target->setCurHp(target->curHp() - ballVO.attack);
    die();
    // The ball is already back in the pool, yet its record, position and side are still read here,
    // so giving it back must leave them intact.
    startHitEffect();
}

void Ball::die() {
    if (!alive) return;
    Primitive::die();
    soldier.reset();
    ScenarioData::ins().giveBackBall(sharedAs<Ball>());
    startHitEffect();
}

void Ball::startHitEffect() {
    // When no effect can be taken, the ball ends without one.
    if (auto effect = ScenarioData::ins().takeEffect()) effect->revive(ballVO.hit, x(), y(), side);
}

void Ball::addEvent() {
    EventManager::MAIL_MAN->addEventListener(BallEvent::DIE, platform::listener(this, &Ball::onDie));
}

// Must name the same object and method as addEvent(), or the listener would not match.
void Ball::removeEvent() {
    EventManager::MAIL_MAN->removeEventListener(BallEvent::DIE, platform::listener(this, &Ball::onDie));
}

void Ball::onDie(platform::Event&) { die(); }

} // namespace velmora
