/*
 * Checks how a steering agent turns a chosen motion into movement, and how effects leave and
 * re-enter their pool. A call such as seek or flee stores a motion, and each render() turns it
 * into a force, cuts it, divides it by the mass, adds it to the velocity, caps the speed and then
 * moves the position. Most steering tests call render() on the agent itself, so one call is
 * exactly one tick, while the pause and effect tests go through the shared MovieRender. The
 * expected numbers rest on an agent's starting top speed of 20, maximum force of 1 and mass of 1.
 */
#include "BattlefieldFixture.hpp"

#include "modules/core/primitive/Primitive.hpp"

namespace velmora::test {
namespace {

class Steering : public Battlefield {
protected:
    std::shared_ptr<Primitive> agent = std::make_shared<Primitive>();
    void SetUp() override {
        // The base fixture goes first because revive() attaches the agent to the soldier layer and
        // registers it with MovieRender.
        Battlefield::SetUp();
        agent->revive(0, 0, 0, 1);
    }
    void TearDown() override {
        // Retires the agent before the base teardown, so it is out of the layer and the render
        // list by then.
        agent->die();
        Battlefield::TearDown();
    }
    void expectVelocity(double vx, double vy) {
        EXPECT_NEAR(agent->velocity()->x, vx, 1e-9);
        EXPECT_NEAR(agent->velocity()->y, vy, 1e-9);
    }
};

TEST_F(Steering, SeekFromRestGainsOneUnitOfSpeedPerTick) {
    // The desired velocity is (20, 0), but the force is cut to 1 per tick. Velocity changes before
    // the position does, so two ticks cover 1 + 2 = 3.
    agent->seek(std::make_shared<Vector2D>(100, 0));
    agent->render();
    expectVelocity(1, 0);
    agent->render();
    expectVelocity(2, 0);
    // The node follows the position and turns to the heading.
    EXPECT_DOUBLE_EQ(agent->position()->x, 3);
    EXPECT_DOUBLE_EQ(static_cast<platform::DisplayObject&>(*agent).x(), 3);
    EXPECT_DOUBLE_EQ(agent->rotation(), 0);
}

TEST_F(Steering, SeekFollowsATargetThatMovesInPlace) {
    auto target = std::make_shared<Vector2D>(0, 100);
    agent->setMaxForce(1000);
    agent->seek(target);
    agent->render();
    expectVelocity(0, 20);
    EXPECT_DOUBLE_EQ(agent->rotation(), 90);
    // After one tick the agent is at (0, 20), so the new target lies straight to its left.
    target->reset(-1000, 20); // the held vector changes, the motion sees it
    agent->render();
    EXPECT_LT(agent->velocity()->x, 0);
}

TEST_F(Steering, ArriveWithinTheThresholdAsksForAShareOfTopSpeed) {
    agent->setMaxForce(1000); // the whole desired velocity is taken at once
    // The target is 4 away, inside the threshold of 5, so the wanted speed is 20 * 4 / 5 = 16
    // instead of the full 20.
    agent->arrive(std::make_shared<Vector2D>(4, 0));
    agent->render();
    expectVelocity(20.0 * 4 / 5, 0);
}

TEST_F(Steering, FleeTurnsAwayFromTheTarget) {
    agent->setMaxForce(1000);
    agent->flee(std::make_shared<Vector2D>(10, 0));
    agent->render();
    expectVelocity(-20, 0);
}

TEST_F(Steering, PursueAimsAtWhereTheOtherWillBe) {
    auto other = std::make_shared<Primitive>();
    other->revive(0, 100, 0, -1);
    other->setVelocity(std::make_shared<Vector2D>(0, 10));
    agent->setMaxForce(1000);
    agent->setMaxSpeed(10);
    agent->pursue(other); // look-ahead 100 / 10 = 10 ticks: (100, 100)
    agent->render();
    expectVelocity(10 / std::sqrt(2.0), 10 / std::sqrt(2.0));
    // Replaces the pursuit. Velocity and position are put back to zero so that the same look-ahead
    // point, (100, 100), applies; fleeing from where the other stands now, (100, 0), would leave y
    // at 0.
    agent->evade(other);
    agent->setVelocity(std::make_shared<Vector2D>());
    agent->position()->reset(0, 0);
    agent->render();
    EXPECT_LT(agent->velocity()->x, 0);
    EXPECT_LT(agent->velocity()->y, 0);
    other->die();
}

TEST_F(Steering, UpdateCutsForceThenSpeedAndClearsTheForce) {
    agent->setMass(2);
    agent->setVelocity(std::make_shared<Vector2D>(1.5, 0));
    // The order matters: halving 18.5 before the cut would still leave a full unit and give 2.5.
    agent->seek(std::make_shared<Vector2D>(100, 0)); // force 20 - 1.5, cut to 1, halved: +0.5
    agent->render();
    expectVelocity(2, 0);
    EXPECT_DOUBLE_EQ(agent->steeringForce().length(), 0);
    agent->setMaxSpeed(1); // desired 1 - 2: force -1, halved: 1.5, then cut to the top speed
    agent->render();
    expectVelocity(1, 0);
}

TEST_F(Steering, WanderFromRestPushesAheadByCentrePlusOffset) {
    agent->setMaxForce(1000);
    // Wander changes the velocity within the call, with no render(). The offset uses the angle
    // held before the call, and the angle is then turned to a whole number of degrees for the next
    // one.
    agent->wander(); // centre (10, 0) + offset (5, 0) at angle 0
    expectVelocity(15, 0);
    const double turned = agent->wanderAngle();
    EXPECT_EQ(turned, std::floor(turned));
    EXPECT_GE(turned, -180);
    EXPECT_LE(turned, 179);
}

TEST_F(Steering, SightAndClosenessBoundaries) {
    auto other = std::make_shared<Primitive>();
    other->revive(0, 200, 0, 1);
    EXPECT_TRUE(agent->inSight(*other)); // exactly inSightDist is still in sight
    other->move(200.5, 0);
    EXPECT_FALSE(agent->inSight(*other));
    other->move(20, 0);
    EXPECT_FALSE(agent->tooClose(*other)); // exactly tooCloseDist is not too close
    other->move(19.5, 0);
    EXPECT_TRUE(agent->tooClose(*other));
    other->die();
}

TEST_F(Steering, HiddenOrPausedAgentsDoNotMoveAndResumeLater) {
    agent->seek(std::make_shared<Vector2D>(500, 0));
    frame();
    const double moved = agent->position()->x;
    EXPECT_GT(moved, 0);
    // A static flag shared by all agents, so it has to be false again before the test ends.
    MovieRender::pause = true;
    runFor(300);
    EXPECT_DOUBLE_EQ(agent->position()->x, moved);
    MovieRender::pause = false;
    // Hiding keeps the stored motion, so the agent moves on once visible without a second seek.
    agent->setVisible(false);
    runFor(300);
    EXPECT_DOUBLE_EQ(agent->position()->x, moved);
    agent->setVisible(true);
    frame();
    EXPECT_GT(agent->position()->x, moved);
}

TEST_F(Steering, ReviveAndDieFollowThePoolContract) {
    auto& layer = *GameLayers::GAME_SOLDIER;
    EXPECT_TRUE(agent->alive);
    EXPECT_EQ(agent->parent(), &layer);
    // The last child index means a revived agent is drawn above what is already in the layer.
    EXPECT_EQ(layer.getChildIndex(agent.get()), layer.numChildren() - 1);
    EXPECT_TRUE(MovieRender::contains(agent.get()));
    agent->seek(std::make_shared<Vector2D>(1, 1));
    agent->die();
    EXPECT_FALSE(agent->alive);
    EXPECT_EQ(agent->parent(), nullptr);
    EXPECT_FALSE(agent->hasMotion());
    EXPECT_FALSE(MovieRender::contains(agent.get()));
    const unsigned lives = agent->revivals();
    agent->die(); // not alive: nothing
    EXPECT_EQ(agent->revivals(), lives);
    agent->revive(0, 30, 40, -1);
    EXPECT_EQ(agent->side, -1);
    EXPECT_DOUBLE_EQ(agent->position()->x, 30);
    agent->position()->reset(50, 50);
    // The side stays -1 and the position becomes 0, not 90: a live agent ignores the new
    // arguments, so it must die before it can be placed afresh.
    agent->revive(0, 90, 90, 1); // already alive: only the vectors are cleared
    EXPECT_EQ(agent->side, -1);
    EXPECT_DOUBLE_EQ(agent->position()->x, 0);
}

TEST_F(Steering, IdsComeFromTheSharedCounter) {
    auto a = std::make_shared<Primitive>();
    auto b = std::make_shared<Primitive>();
    EXPECT_EQ(b->id, a->id + 1);
    // The fixture builds its agent before the test body runs, so that agent holds the lower id.
    EXPECT_GT(a->id, agent->id);
}

class Effects : public Battlefield {};

TEST_F(Effects, PlaysOnceAtItsPointAndIsBackAtTheFrontOfThePoolOnItsLastFrame) {
    auto& pool = registry().effectsPool;
    auto effect = registry().takeEffect();
    ASSERT_TRUE(effect);
    effect->revive(4, 50, 60, 1);
    EXPECT_EQ(pool.size(), 199u);
    EXPECT_EQ(effect->effectVO.name, "effect4");
    EXPECT_EQ(effect->parent(), GameLayers::GAME_SOLDIER.get());
    EXPECT_DOUBLE_EQ(effect->x(), 50);
    EXPECT_DOUBLE_EQ(effect->y(), 60);
    // Ticks the renderer directly to count exact frames: the effect lives through EFFECT_FRAMES -
    // 1 ticks and retires itself on the next.
    for (int f = 1; f < EFFECT_FRAMES; ++f) {
        MovieRender::render();
        EXPECT_TRUE(effect->alive) << "frame " << f;
    }
    MovieRender::render(); // the tick that shows the last frame
    EXPECT_FALSE(effect->alive);
    EXPECT_EQ(effect->side, 0);
    EXPECT_EQ(effect->parent(), nullptr);
    ASSERT_EQ(pool.size(), 200u);
    EXPECT_EQ(pool.front(), effect);
    // A second die() must not return it again, or one effect could be handed out twice.
    effect->die();
    EXPECT_EQ(std::count(pool.begin(), pool.end(), effect), 1);
}

TEST_F(Effects, TheTeardownRetiresEveryEffectInPlayIncludingOnesWithoutArt) {
    auto a = registry().takeEffect();
    auto b = registry().takeEffect();
    auto missing = registry().takeEffect();
    a->revive(4, 10, 10, 1);
    b->revive(5, 20, 20, -1);
    missing->revive(99, 30, 30, 1); // no clip: nothing plays and it never ends by itself
    // Long enough for a clip to finish by itself, which leaves the effect without a clip still in
    // play for the event to retire.
    runFor(1000);
    EXPECT_FALSE(a->alive);
    EXPECT_TRUE(missing->alive);
    JEvent die(EffectEvent::DIE);
    EventManager::MAIL_MAN->dispatchEvent(die);
    EXPECT_FALSE(missing->alive);
    EXPECT_EQ(registry().effectsPool.size(), 200u);
    // Returned effects go to the front, so the last one retired is the first in the pool.
    EXPECT_EQ(registry().effectsPool.front(), missing);
}

} // namespace
} // namespace velmora::test
