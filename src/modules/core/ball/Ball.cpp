#include "modules/core/ball/Ball.hpp"

#include "modules/core/res/ResData.hpp"
#include "modules/core/scenario/ScenarioData.hpp"

namespace velmora {

Ball::Ball() { prefix = ResData::BALL_PREFIX; }

void Ball::die() {
    if (!alive) return;
    Primitive::die();
    ScenarioData::ins().giveBackBall(sharedAs<Ball>());
}

} // namespace velmora
