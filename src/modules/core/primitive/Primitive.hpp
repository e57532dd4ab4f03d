#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "display/movieclip/SMovieClip.hpp"
#include "modules/core/primitive/view/IPrimitive.hpp"
#include "utils/AnyCall.hpp"
#include "utils/Vector2D.hpp"

namespace velmora {

// The steering agent: an animated node with a body in the plane (mass, velocity, top speed,
// top steering force). Each animation tick the agent's one motion works out a desired velocity,
// adds the difference to the current velocity as a steering force, and update() integrates.
// A hidden agent, or any agent while the ticker is paused, does not tick, so it does not move.
//
// Agents are pooled: made once at start-up, brought to life with revive() and retired with
// die(), never destroyed during play. Speeds are pixels per tick, forces pixels per tick per
// tick.
class Primitive : public SMovieClip, public IPrimitive {
public:
    using Params = AnyCall::Params;
    using Motion = AnyCall::WithParams;

    // Takes the next value of the shared id counter.
    Primitive();

    int32_t id;
    // In play.
    bool alive = false;
    // 1 the player, -1 the opponent, 0 none.
    int32_t side = 0;
    // Stands at one of the player's gates and can be sent on through it.
    bool wormhole = false;

    // Brings the agent to life at (x, y) for `side`. The base uses only the position and side;
    // kinds use the catalogue id (and some `times`) for their record and animation.
    virtual void revive(int32_t cfID, double x, double y, int32_t side, int32_t times = 1);
    // Retires the agent: hidden, off its layer, no motion, unsubscribed. Nothing when not alive.
    virtual void die();
    // A free agent forgets what it carried over from its last life (the wander heading, which
    // revive keeps, and the last picture shown), so that a battle takes its agents as the
    // first battle of the run does.
    virtual void startAfresh();
    // Not used in play: agents are pooled for the whole run.
    void destroy() override;

    // One integration step.
    virtual void update();

    // The agent's one motion, run on every tick with `args` (replaces any earlier motion).
    void addMotion(Motion routine, Params args = {});
    void removeMotion();
    bool hasMotion() const { return static_cast<bool>(motion_); }

    // The animation step, then the motion.
    void render() override;

    // Steering behaviours. The target is kept by reference, so a target that moves is followed.
    void seek(std::shared_ptr<Vector2D> target);
    void flee(std::shared_ptr<Vector2D> target);
    void arrive(std::shared_ptr<Vector2D> target);
    void pursue(const std::shared_ptr<Primitive>& agent);
    void evade(const std::shared_ptr<Primitive>& agent);
    // One wander step, at once (not a motion).
    void wander();
    // False exactly when the other is farther than inSightDist.
    bool inSight(const IPrimitive& other) const;
    // True exactly when the other is nearer than tooCloseDist.
    bool tooClose(const IPrimitive& other) const;

    double mass() const { return mass_; }
    void setMass(double v) { mass_ = v; }
    double maxSpeed() const { return maxSpeed_; }
    void setMaxSpeed(double v) { maxSpeed_ = v; }
    double maxForce() const { return maxForce_; }
    void setMaxForce(double v) { maxForce_ = v; }
    double arrivalThreshold() const { return arrivalThreshold_; }
    void setArrivalThreshold(double v) { arrivalThreshold_ = v; }
    double wanderDistance() const { return wanderDistance_; }
    void setWanderDistance(double v) { wanderDistance_ = v; }
    double wanderRadius() const { return wanderRadius_; }
    void setWanderRadius(double v) { wanderRadius_ = v; }
    double wanderAngle() const { return wanderAngle_; }
    double avoidDistance() const { return avoidDistance_; }
    void setAvoidDistance(double v) { avoidDistance_ = v; }
    double avoidBuffer() const { return avoidBuffer_; }
    void setAvoidBuffer(double v) { avoidBuffer_ = v; }
    double inSightDist() const { return inSightDist_; }
    void setInSightDist(double v) { inSightDist_ = v; }
    double tooCloseDist() const { return tooCloseDist_; }
    void setTooCloseDist(double v) { tooCloseDist_ = v; }
    const Vector2D& steeringForce() const { return steeringForce_; }

    // How many times the agent has been brought to life, so that a holder can tell a later
    // life of the same object from the one it knew.
    unsigned revivals() const { return revivals_; }

    // Caches the library clip `name` (once for the whole run) and says whether it is cached.
    // `still`: see SMovieClip::addLibraryFrames.
    static bool cacheFrames(const std::string& name, const std::string& still = {});

    // --- IPrimitive, on the node itself ---
    double x() const override { return SMovieClip::x(); }
    void setX(double v) override { SMovieClip::setX(v); }
    double y() const override { return SMovieClip::y(); }
    void setY(double v) override { SMovieClip::setY(v); }
    double rotation() const override { return SMovieClip::rotation(); }
    void setRotation(double degrees) override { SMovieClip::setRotation(degrees); }
    const std::shared_ptr<Vector2D>& position() const override { return SMovieClip::position(); }
    void setPosition(std::shared_ptr<Vector2D> p) override { SMovieClip::setPosition(std::move(p)); }
    const std::shared_ptr<Vector2D>& velocity() const override { return SMovieClip::velocity(); }
    void setVelocity(std::shared_ptr<Vector2D> v) override { SMovieClip::setVelocity(std::move(v)); }
    const std::shared_ptr<Vector2D>& radius() const override { return SMovieClip::radius(); }
    void setRadius(std::shared_ptr<Vector2D> r) override { SMovieClip::setRadius(std::move(r)); }

protected:
    // Subscribe to and unsubscribe from the kind's bus event; called by revive and die.
    virtual void addEvent() {}
    virtual void removeEvent() {}

    // Steps 1 to 7 of update: force and velocity limits, then the move (no turn).
    void integrate();
    // Unit vector from the agent to `target`; (1, 0) when they coincide.
    Vector2D directionTo(const Vector2D& target) const;
    // steering force += direction to target x speed - velocity.
    void steerToward(const Vector2D& target, double speed);
    void steerAway(const Vector2D& target, double speed);
    // Where an agent will be after the time this one needs to reach it.
    Vector2D predictedPosition(const Primitive& other) const;

    void seeking(const Params& args);
    void fleeing(const Params& args);
    void arriving(const Params& args);
    void pursuing(const Params& args);
    void evading(const Params& args);

    static std::shared_ptr<Vector2D> targetPoint(const Params& args);
    static std::shared_ptr<Primitive> targetAgent(const Params& args);

private:
    double mass_ = 1;
    double maxSpeed_ = 20;
    double maxForce_ = 1;
    double arrivalThreshold_ = 5;
    double wanderDistance_ = 10;
    double wanderRadius_ = 5;
    double wanderAngle_ = 0;
    double avoidDistance_ = 30;
    double avoidBuffer_ = 200;
    double inSightDist_ = 200;
    double tooCloseDist_ = 20;
    Vector2D steeringForce_;
    Motion motion_;
    Params motionArgs_;
    unsigned revivals_ = 0;
};

} // namespace velmora
