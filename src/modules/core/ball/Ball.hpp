#pragma once
#include <cstdint>
#include <memory>

#include "modules/core/ball/data/BallVO.hpp"
#include "modules/core/primitive/Primitive.hpp"
#include "platform/events/Event.hpp"

namespace velmora {

class Soldier;

// A cannon ball: a pooled steering agent that homes in on one soldier. It follows the
// soldier's own position object, so it chases a walker wherever it goes (and flies to the spot
// where a soldier stood that jumped through a gate). Within 10 pixels it strikes: the soldier
// loses the ball's attack, the ball dies and the hit effect plays twice (once from the death,
// once from the impact). A ball taken from the pool is brought to life with revive() and, when
// it dies, goes back to the front of the pool once. DIE of BallEvent retires every ball in
// flight, each with its hit effect.
class Ball : public Primitive {
public:
    // Within this distance of its target a ball strikes.
    static constexpr double STRIKE_DISTANCE = 10;

    Ball();

    BallVO ballVO;
    // The target, forgotten when the ball dies.
    std::shared_ptr<Soldier> soldier;

    // The agent's revive, then the record and the flight animation of ball type `cfID`, played
    // `times` passes with no callbacks (so it rests on its last frame).
    void revive(int32_t cfID, double x, double y, int32_t side, int32_t times = 1) override;
    // Homes in on `target`. Nothing when the ball is not alive.
    void shoot(const std::shared_ptr<Soldier>& target);
    // Back to the front of the ball pool, leaving its hit effect. Nothing when not alive.
    void die() override;

protected:
    void addEvent() override;
    void removeEvent() override;

private:
    // The flight step toward the target point (the soldier's own position object).
    void shooting(const Params& args);
    void strike();
    void startHitEffect();
    void onDie(platform::Event& event);

    // The life of the target that was shot at: a soldier that died and was born again while
    // the ball was in the air is not the one it was fired at.
    unsigned soldierLife_ = 0;
};

} // namespace velmora
