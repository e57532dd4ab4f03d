#pragma once
#include "modules/core/ball/data/BallVO.hpp"
#include "modules/core/primitive/Primitive.hpp"

namespace velmora {

// A cannon ball: a pooled steering agent. This part is what the ball pool relies on: a ball
// taken from the pool is brought to life with revive() and, when it dies, goes back to the
// front of the pool once. The flight toward a soldier, the strike and the hit effect are built
// on top of it.
class Ball : public Primitive {
public:
    Ball();

    BallVO ballVO;

    // Back to the front of the ball pool. Nothing when not alive.
    void die() override;
};

} // namespace velmora
