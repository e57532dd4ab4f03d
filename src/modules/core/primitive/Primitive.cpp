/*
 * Runs a pooled agent's life and its steering. seek(), flee(), arrive(), pursue() and evade() only
 * store a motion; render() runs it on each tick, and the motion reads its target from the stored
 * arguments, adds to steeringForce_ and calls update(), which turns the force into velocity,
 * position and heading. A motion that finds no target returns before update(), so the agent stays
 * where it is that tick and keeps its velocity.
 */
#include "modules/core/primitive/Primitive.hpp"

#include <any>

#include "global/Application.hpp"
#include "global/GameLayers.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "manager/resManager/ResManager.hpp"
#include "platform/display/MovieClip.hpp"
#include "utils/JMath.hpp"

namespace velmora {

// Soldiers, balls and spells move every tick: a window showing more pictures than ticks draws
// them on their way between two ticks.
Primitive::Primitive() : id(Application::BID++) { setInterpolated(true); }

bool Primitive::cacheFrames(const std::string& name, const std::string& still) {
    // Asking the library makes a new vector clip, so it is asked only until the name is cached.
    return addLibraryFrames(name, still);
}

void Primitive::revive(int32_t /*cfID*/, double x, double y, int32_t newSide, int32_t /*times*/) {
    // The shared vectors are reset in place rather than replaced, so whoever already holds one
    // keeps following this agent.
    radius()->reset(0, 0);
    position()->reset(0, 0);
    velocity()->reset(0, 0);
    steeringForce_.reset(0, 0);
    // A call on a living agent ends here, so it neither subscribes twice nor counts as another
    // revival.
    if (alive) return;
    alive = true;
    ++revivals_;
    setVisible(true);
    side = newSide;
    addEvent();
    LayerManager::popUp(sharedAs<platform::DisplayObject>(), GameLayers::GAME_SOLDIER);
    move(x, y);
    markJump(); // taken from the pool: it appears where it starts
}

void Primitive::die() {
    if (!alive) return;
    alive = false;
    setVisible(false);
    removeMotion();
    removeEvent();
    LayerManager::remove(this);
}

void Primitive::startAfresh() {
    if (alive) return;
    wanderAngle_ = 0;
    steeringForce_.reset(0, 0);
    // A soldier bred behind a door stays hidden, so its picture is not redrawn until it comes
    // out: meanwhile its bounds (where the quadtree files it) are those of what it showed last.
    showNothing();
}

void Primitive::destroy() {
    // die() returns early for a retired agent, so both are dropped here first. For a living agent
    // they run twice, so a removeEvent() override must tolerate repetition.
    removeEvent();
    removeMotion();
    die();
    SMovieClip::destroy();
}

void Primitive::integrate() {
    // With the defaults (mass 1, force limit 1, speed limit 20), an agent at rest seeking a point
    // far to the right wants (20, 0), but the force is cut to (1, 0): it moves 1 pixel on the
    // first tick and 2 on the next.
    steeringForce_.truncate(maxForce_);
    steeringForce_.divide(mass_);
    auto& v = *velocity();
    v.add(steeringForce_);
    // The force is spent once per step; left in place, it would add to the next tick's.
    steeringForce_.reset(0, 0);
    v.truncate(maxSpeed_);
    auto& p = *position();
    p.add(v);
    SMovieClip::setX(p.x);
    SMovieClip::setY(p.y);
}

void Primitive::update() {
    integrate();
    SMovieClip::setRotation(velocity()->angle());
}

void Primitive::addMotion(Motion routine, Params args) {
    removeMotion();
    motion_ = std::move(routine);
    motionArgs_ = std::move(args);
}

void Primitive::removeMotion() {
    motion_ = {};
    motionArgs_.clear();
}

void Primitive::render() {
    SMovieClip::render();
    if (!motion_) return;
    // The motion may replace or remove itself (an agent that dies on arrival), so it runs from
    // copies.
    const Motion routine = motion_;
    const Params args = motionArgs_;
    routine(args);
}

Vector2D Primitive::directionTo(const Vector2D& target) const {
    Vector2D d = target.subNew(*position());
    d.setLength(1);
    return d;
}

void Primitive::steerToward(const Vector2D& target, double speed) {
    Vector2D desired = directionTo(target);
    desired.multiply(speed);
    desired.sub(*velocity());
    steeringForce_.add(desired);
}

// Subtracting leaves velocity minus speed times direction: at rest, with the target to the right
// and speed 20, the force is (-20, 0).
void Primitive::steerAway(const Vector2D& target, double speed) {
    Vector2D desired = directionTo(target);
    desired.multiply(speed);
    desired.sub(*velocity());
    steeringForce_.sub(desired);
}

Vector2D Primitive::predictedPosition(const Primitive& other) const {
    // Distance over this agent's own top speed gives the ticks needed: 100 pixels at 20 per tick
    // is 5 ticks, so an agent moving at (3, 0) is expected 15 pixels further right.
    const double lookAhead = position()->distanceBetween(*other.position()) / maxSpeed_;
    return other.position()->addNew(other.velocity()->multiplyNew(lookAhead));
}

std::shared_ptr<Vector2D> Primitive::targetPoint(const Params& args) {
    if (args.empty()) return nullptr;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, so the
    // argument must be stored as exactly this type.
    const auto* p = std::any_cast<std::shared_ptr<Vector2D>>(&args[0]);
    return p ? *p : nullptr;
}

std::shared_ptr<Primitive> Primitive::targetAgent(const Params& args) {
    if (args.empty()) return nullptr;
    const auto* p = std::any_cast<std::weak_ptr<Primitive>>(&args[0]);
    return p ? p->lock() : nullptr;
}

void Primitive::seek(std::shared_ptr<Vector2D> target) {
    addMotion(platform::callback(this, &Primitive::seeking), {std::move(target)});
}

void Primitive::flee(std::shared_ptr<Vector2D> target) {
    addMotion(platform::callback(this, &Primitive::fleeing), {std::move(target)});
}

void Primitive::arrive(std::shared_ptr<Vector2D> target) {
    addMotion(platform::callback(this, &Primitive::arriving), {std::move(target)});
}

void Primitive::pursue(const std::shared_ptr<Primitive>& agent) {
    // Held weakly, so the chase does not keep the agent in memory. One that has died but still
    // sits in its pool resolves as before, since alive is not checked.
    addMotion(platform::callback(this, &Primitive::pursuing), {std::weak_ptr<Primitive>(agent)});
}

void Primitive::evade(const std::shared_ptr<Primitive>& agent) {
    addMotion(platform::callback(this, &Primitive::evading), {std::weak_ptr<Primitive>(agent)});
}

void Primitive::seeking(const Params& args) {
    const auto target = targetPoint(args);
    if (!target) return;
    steerToward(*target, maxSpeed_);
    update();
}

void Primitive::fleeing(const Params& args) {
    const auto target = targetPoint(args);
    if (!target) return;
    steerAway(*target, maxSpeed_);
    update();
}

void Primitive::arriving(const Params& args) {
    const auto target = targetPoint(args);
    if (!target) return;
    const double distance = position()->distanceBetween(*target);
    // Inside the threshold the speed falls with the distance: 2 pixels away, with threshold 5 and
    // top speed 20, it is 8.
    const double speed = distance > arrivalThreshold_ ? maxSpeed_ : maxSpeed_ * distance / arrivalThreshold_;
    steerToward(*target, speed);
    update();
}

void Primitive::pursuing(const Params& args) {
    const auto other = targetAgent(args);
    if (!other) return;
    steerToward(predictedPosition(*other), maxSpeed_);
    update();
}

void Primitive::evading(const Params& args) {
    const auto other = targetAgent(args);
    if (!other) return;
    steerAway(predictedPosition(*other), maxSpeed_);
    update();
}

void Primitive::wander() {
    Vector2D centre = *velocity();
    centre.setLength(1);
    centre.multiply(wanderDistance_);
    Vector2D offset;
    offset.setLength(wanderRadius_);
    offset.setAngle(wanderAngle_);
    // The new angle serves the next call, so the first step after startAfresh() uses angle 0.
    wanderAngle_ += JMath::getRandomRange(-180, 180);
    steeringForce_.add(centre);
    steeringForce_.add(offset);
    update();
}

bool Primitive::inSight(const IPrimitive& other) const {
    // A distance of exactly inSightDist_ still counts as in sight, whereas tooClose() excludes its
    // own limit.
    return !(position()->distanceBetween(*other.position()) > inSightDist_);
}

bool Primitive::tooClose(const IPrimitive& other) const {
    return position()->distanceBetween(*other.position()) < tooCloseDist_;
}

} // namespace velmora
