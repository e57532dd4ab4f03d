/*
 * Checks how cannons pick and strike soldiers, how their balls fly and how the lightning bolt is
 * drawn. A cannon finds its candidates in the scenario's tree, so tests place soldiers, rebuild
 * the tree and then scan, either by hand or by letting the timer run. A scan then launches a ball,
 * takes hit points at once or melts the soldier, and the tests read the result from soldiers,
 * pools, live effects and recorded sounds. Balls and bolts are also driven directly, without a
 * cannon, to pin down distances and times.
 */
#include "BattleLoopFixture.hpp"

#include "global/Music.hpp"
#include "platform/random/ArrayUtil.hpp"

namespace velmora::test {
namespace {

// --- the four kinds against every kind of candidate ---

struct KindCase {
    int kind;
    int cannonSide;
    int soldierSide;
    bool anchored;
};

std::string kindName(const ::testing::TestParamInfo<KindCase>& info) {
    // Test names must be unique and made of letters, digits and underscores, so sides are spelled
    // out instead of printed as -1. Kind 0, cannon side 1 and a walking soldier of side -1 give
    // Kind0PlayerCannonOpponentWalker.
    auto side = [](int s) { return s == 1 ? std::string("Player") : s == -1 ? std::string("Opponent") : "Neutral"; };
    const auto& c = info.param;
    return "Kind" + std::to_string(c.kind) + side(c.cannonSide) + "Cannon" + side(c.soldierSide) +
           (c.anchored ? "Anchored" : "Walker");
}

std::vector<KindCase> everyKindCase() {
    std::vector<KindCase> cases;
    // Four kinds, three cannon sides, two soldier sides and two stances make 48 cases. Soldiers
    // are never neutral here, while cannons can be.
    for (int kind = 0; kind <= 3; ++kind)
        for (int cannonSide : {1, -1, 0})
            for (int soldierSide : {1, -1})
                for (bool anchored : {false, true}) cases.push_back({kind, cannonSide, soldierSide, anchored});
    return cases;
}

class CannonKinds : public BattleLoop, public ::testing::WithParamInterface<KindCase> {};

TEST_P(CannonKinds, StrikeOnlyWalkersOfAnotherSideAndNeverWhenInert) {
    const auto& c = GetParam();
    auto tower = cannon(c.kind, c.cannonSide, 400, 300, c.kind == Cannon::LIGHTNING ? BOLT : STONE);
    // The soldier stands 30 px right of and 10 px below the cannon, well within reach, so only
    // kind, side and stance decide the outcome.
    auto s = soldier(c.soldierSide == 1 ? 0 : 1, c.soldierSide, 430, 310);
    ASSERT_TRUE(s);
    s->anchored = c.anchored;
    const int hp = s->curHp();
    // The tree has to be rebuilt after the soldier is placed; the scan looks for candidates there
    // and would otherwise not find it.
    rebuildTree();
    tower->scan();

    // A neutral cannon has side 0, which differs from both soldier sides, so it strikes walkers of
    // either.
    const bool expected = c.kind != Cannon::INERT && c.soldierSide != c.cannonSide && !c.anchored;
    switch (c.kind) {
    case Cannon::BALL: {
        const auto balls = liveBalls();
        EXPECT_EQ(balls.size(), expected ? 1u : 0u);
        if (!balls.empty()) {
            EXPECT_EQ(balls[0]->soldier, s);
            EXPECT_EQ(balls[0]->side, c.cannonSide);
            // The ball leaves the muzzle, above and to the right of the cannon.
            EXPECT_DOUBLE_EQ(balls[0]->position()->x, 410);
            // The muzzle offset is 10 px right and 55 px up: 400 + 10 = 410 and 300 - 55 = 245.
            EXPECT_DOUBLE_EQ(balls[0]->position()->y, 245);
        }
        EXPECT_EQ(links.count(Music::FIRE_STRIKE), expected ? 1 : 0);
        break;
    }
    case Cannon::LIGHTNING:
        // A bolt costs 3 hit points and acts within the scan itself, with no flight: the
        // opponent's soldier goes from 12 to 9, the player's from 10 to 7.
        EXPECT_EQ(s->curHp(), expected ? hp - 3 : hp);
        EXPECT_EQ(liveEffects(5).size(), expected ? 1u : 0u);
        EXPECT_EQ(tower->light->view()->filters().size(), expected ? 1u : 0u);
        EXPECT_EQ(links.count(Music::ELECTRIC_SHOCK), expected ? 1 : 0);
        break;
    case Cannon::MELT:
        // Melting kills outright, whatever hit points are left.
        EXPECT_EQ(s->alive, !expected);
        EXPECT_EQ(links.count(Music::MELT), expected ? 1 : 0);
        // The first scan of a cycle starts its effect, whoever is in reach.
        EXPECT_EQ(tower->num, 1);
        break;
    default:
        EXPECT_TRUE(s->alive);
        EXPECT_EQ(s->curHp(), hp);
        EXPECT_TRUE(liveBalls().empty());
        EXPECT_TRUE(links.sounds.empty());
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, CannonKinds, ::testing::ValuesIn(everyKindCase()), kindName);

// --- scanning ---

class Cannons : public BattleLoop {};

TEST_F(Cannons, BallAndLightningLookOnlyAtTheFirstShuffledCandidate) {
    auto tower = cannon(Cannon::LIGHTNING, 1, 400, 300, BOLT);
    auto guard = soldier(1, -1, 420, 300);
    // The anchored guard is listed by the tree but may not be struck, so a scan that draws it
    // first ends without a hit.
    guard->anchored = true;
    auto walker = soldier(1, -1, 440, 320);
    rebuildTree();
    // The square reaches 100 px to each side of the cannon at (400, 300). It has to match the area
    // the scan asks for, or the predicted order would start from a different list.
    const platform::Rectangle square{300, 200, 200, 200};
    int struck = 0, missed = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        auto expectedOrder = scenario().quardTree->retrieve(square);
        // The test shuffles the same list with the same seed to learn who comes first, then seeds
        // again before the scan, since its own shuffle has used up random numbers. This holds only
        // while the scan draws nothing before its shuffle.
        platform::Random::seed(seed);
        platform::ArrayUtil::shuffle(expectedOrder);
        const bool walkerFirst = expectedOrder.front() == walker.get();
        walker->setCurHp(12); // full again, so it never dies here
        platform::Random::seed(seed);
        tower->scan();
        if (walkerFirst) {
            EXPECT_EQ(walker->curHp(), 9) << "seed " << seed;
            ++struck;
        } else {
            EXPECT_EQ(walker->curHp(), 12) << "seed " << seed << ": the guard came first, nothing is struck";
            ++missed;
        }
    }
    // Both outcomes have to occur among the 40 seeds; otherwise one of the two branches above
    // would never have been checked.
    EXPECT_GT(struck, 0);
    EXPECT_GT(missed, 0);
}

TEST_F(Cannons, TheScanRunsOnTheFrameClockEvenWhileTheTickerIsPaused) {
    auto tower = cannon(Cannon::LIGHTNING, -1, 400, 300, BOLT);
    auto s = soldier(0, 1, 430, 300);
    rebuildTree();
    MovieRender::pause = true;
    // The run ends near 967 ms, just short of the first scan, and the next 80 ms lead to about
    // 1067 ms, just past it. Exactly one bolt falls in between: 10 - 3 = 7.
    runFor(950);
    EXPECT_EQ(s->curHp(), 10);
    runFor(80);
    EXPECT_EQ(s->curHp(), 7);
    // Hidden, it stops; shown again (as after a capture), its period starts anew.
    tower->hide();
    // Three seconds would hold several scans if the timer still ran.
    runFor(3000);
    EXPECT_EQ(s->curHp(), 7);
    tower->show();
    runFor(950);
    EXPECT_EQ(s->curHp(), 7);
    runFor(80);
    EXPECT_EQ(s->curHp(), 4);
}

TEST_F(Cannons, ACaptureKeepsTheMeltCounterAndTheNewOwnerIsDefended) {
    auto tower = cannon(Cannon::MELT, -1, 400, 300, CYCLE_EFFECT);
    // Nobody is in reach, yet each scan moves the counter on.
    for (int i = 0; i < 3; ++i) tower->scan();
    EXPECT_EQ(tower->num, 3);
    auto walkerOfOldOwner = soldier(1, -1, 420, 300);
    // A capture changes the side in the record and then shows the harbor again. The walker was the
    // cannon's own before that and is an enemy after it, so the next scan melts it.
    tower->harborVO->side = 1;
    tower->show();
    rebuildTree();
    tower->scan();
    EXPECT_EQ(tower->num, 4);
    EXPECT_FALSE(walkerOfOldOwner->alive);
}

TEST_F(Cannons, TheMeltCycleKillsIn59Of101Scans) {
    auto tower = cannon(Cannon::MELT, 0, 400, 300, CYCLE_EFFECT);
    // Only the scans this test makes: the cannon's own timer stays out of the way.
    tower->cannonVO().interval = 1000000000;
    tower->show();
    std::vector<int> killingScans;
    std::vector<int> cycleStarts;
    std::shared_ptr<Soldier> walker;
    for (int scanNo = 1; scanNo <= 202; ++scanNo) {
        // A new walker is needed only after a kill. During the resting scans the same one stays
        // alive, so its survival shows that the scan did nothing.
        if (!walker || !walker->alive) {
            // Let the last one finish dying so the pool never runs dry.
            for (int f = 0; f < DEATH_FRAMES + 1; ++f) frame();
            walker = soldier(1, -1, 410, 310);
            ASSERT_TRUE(walker);
            rebuildTree();
        }
        const int cycleEffectsBefore = static_cast<int>(liveEffects(CYCLE_EFFECT).size());
        tower->scan();
        if (!walker->alive) killingScans.push_back(scanNo);
        // No frame runs between the two counts, so no effect can expire and a higher number means
        // this scan started one.
        if (static_cast<int>(liveEffects(CYCLE_EFFECT).size()) > cycleEffectsBefore) cycleStarts.push_back(scanNo);
    }
    std::vector<int> expected;
    // A cycle has 101 scans: 1 to 59 kill and 60 to 101 rest. The second starts at 102 and kills
    // up to 160, so 202 scans give 2 * 59 = 118 melts.
    for (int i = 1; i <= 59; ++i) expected.push_back(i);
    for (int i = 102; i <= 160; ++i) expected.push_back(i);
    EXPECT_EQ(killingScans, expected);
    EXPECT_EQ(cycleStarts, (std::vector<int>{1, 102}));
    EXPECT_EQ(links.count(Music::MELT), 118);
}

TEST_F(Cannons, ASoldierListedTwiceMeltsOnce) {
    auto tower = cannon(Cannon::MELT, 1, 400, 300, CYCLE_EFFECT);
    // Its box crosses the tree's middle line, so the tree lists it in both halves.
    auto s = soldier(1, -1, 396, 320);
    rebuildTree();
    const auto listed = scenario().quardTree->retrieve({300, 200, 200, 200});
    // If the tree listed the soldier just once, the test would pass without proving anything, so
    // this is checked first.
    ASSERT_GT(std::count(listed.begin(), listed.end(), s.get()), 1);
    tower->scan();
    EXPECT_FALSE(s->alive);
    EXPECT_EQ(links.count(Music::MELT), 1);
    EXPECT_EQ(liveEffects(4).size(), 1u);
    EXPECT_EQ(scenario().kill, 1);
}

TEST_F(Cannons, PartsArePlacedByKind) {
    struct Place {
        int kind;
        double barX, barY, countX, countY;
    };
    // Positions are relative to the cannon, which stands at (200, 200). In kinds 0, 2 and 3 the
    // count is 20 px right of the bar; in kind 1 both stay at the origin.
    for (const auto& p : {Place{0, 0, -90, 20, -90}, Place{1, 0, 0, 0, 0}, Place{2, 0, -90, 20, -90},
                          Place{3, 0, -110, 20, -110}}) {
        auto tower = cannon(p.kind, 0, 200, 200);
        EXPECT_EQ(tower->hpBar->x(), p.barX) << "kind " << p.kind;
        EXPECT_EQ(tower->hpBar->y(), p.barY) << "kind " << p.kind;
        EXPECT_EQ(tower->quantity->x(), p.countX) << "kind " << p.kind;
        EXPECT_EQ(tower->quantity->y(), p.countY) << "kind " << p.kind;
        // The bolt's view lies in the effect layer and not inside the cannon, so hiding the cannon
        // does not take it along by itself; hide() has to remove it.
        EXPECT_EQ(tower->light->view()->parent(), GameLayers::GAME_EFFECT.get());
        tower->hide();
        EXPECT_EQ(tower->light->view()->parent(), nullptr);
    }
}

// --- balls ---

class Balls : public BattleLoop {
protected:
    std::shared_ptr<Ball> fire(double x, double y, const std::shared_ptr<Soldier>& target, int side = 1) {
        auto ball = registry().takeBall();
        // The ball is revived before it is shot, because shoot() on a dead ball has no effect.
        ball->revive(STONE, x, y, side);
        ball->shoot(target);
        return ball;
    }
};

TEST_F(Balls, StrikesWithinTenPixelsAndFliesOnBeyond) {
    struct Case {
        double distance;
        bool strikes;
    };
    // The limit itself counts as a hit: 10 px strikes on the first render, 10.5 px does not. A
    // stone costs 4 of the 12 hit points.
    for (const auto& c : {Case{10, true}, Case{10.5, false}}) {
        auto s = soldier(1, -1, 100 + c.distance, 100);
        auto ball = fire(100, 100, s);
        const int effectsBefore = static_cast<int>(liveEffects(HIT_EFFECT).size());
        ball->render();
        if (c.strikes) {
            EXPECT_FALSE(ball->alive);
            EXPECT_EQ(s->curHp(), 12 - 4);
            EXPECT_EQ(registry().ballsPool.front(), ball);
            EXPECT_EQ(ball->soldier, nullptr);
            // The death and the impact both leave the hit effect.
            EXPECT_EQ(static_cast<int>(liveEffects(HIT_EFFECT).size()), effectsBefore + 2);
        } else {
            EXPECT_TRUE(ball->alive) << c.distance;
            EXPECT_EQ(s->curHp(), 12);
            EXPECT_GT(ball->position()->x, 100);
            // The ball that missed is still in flight and is retired by hand, so it does not stay
            // in use.
            ball->die();
        }
        s->die();
    }
}

TEST_F(Balls, FollowTheSoldiersOwnPositionAsItMoves) {
    auto s = soldier(1, -1, 300, 100);
    auto ball = fire(100, 100, s);
    ball->render();
    // A ball covers 9 px per render, so it goes from x 100 to 109.
    EXPECT_DOUBLE_EQ(ball->position()->x, 109);
    EXPECT_DOUBLE_EQ(ball->position()->y, 100);
    s->position()->reset(109, 400); // the soldier walks; the ball holds its position object
    ball->render();
    // The soldier is now straight below, so the whole 9 px step goes into y and the rotation is 90
    // degrees, with y growing downward.
    EXPECT_NEAR(ball->position()->x, 109, 1e-9);
    EXPECT_NEAR(ball->position()->y, 109, 1e-9);
    EXPECT_NEAR(ball->rotation(), 90, 1e-9);
    // About 291 px remain, which takes some 32 renders; 60 is only a bound against an endless
    // loop.
    for (int i = 0; i < 60 && ball->alive; ++i) ball->render();
    EXPECT_FALSE(ball->alive);
    EXPECT_EQ(s->curHp(), 8);
}

TEST_F(Balls, AnImpactOnADyingSoldierOnlyChangesItsBarAndAReviveIsNotHit) {
    auto s = soldier(1, -1, 105, 100);
    auto ball = fire(100, 100, s);
    s->die();
    ASSERT_TRUE(s->dying());
    ball->render();
    EXPECT_FALSE(ball->alive);
    EXPECT_EQ(scenario().kill, 1) << "a dying soldier is not killed twice";

    // A soldier that died and was born again while the ball flew is not its target any more.
    auto t = soldier(1, -1, 300, 100);
    auto late = fire(100, 100, t);
    t->die();
    for (int f = 0; f < DEATH_FRAMES + 1; ++f) frame();
    ASSERT_FALSE(t->inUse());
    // The pool hands out the same object again, so the ball cannot recognise its target by pointer
    // alone. The reborn soldier keeps all 12 hit points although the ball ends right beside it.
    t->revive(1, 300, 100, -1);
    ASSERT_TRUE(late->alive);
    // Its position object is the one the ball follows: put it right next to the ball.
    t->position()->reset(late->position()->x + 1, late->position()->y);
    late->render();
    EXPECT_FALSE(late->alive);
    EXPECT_EQ(t->curHp(), 12);
}

TEST_F(Balls, TheTeardownsDieRetiresEveryBallInFlightWithItsHitEffect) {
    auto s = soldier(1, -1, 700, 500);
    std::vector<std::shared_ptr<Ball>> balls;
    for (int i = 0; i < 3; ++i) balls.push_back(fire(100 + 50 * i, 100, s));
    // One ball has moved and two are still at their start, so the event is tested on both.
    balls[0]->render();
    BallEvent die(BallEvent::DIE);
    EventManager::MAIL_MAN->dispatchEvent(die);
    for (const auto& b : balls) {
        EXPECT_FALSE(b->alive);
        EXPECT_FALSE(b->hasMotion());
        EXPECT_EQ(b->parent(), nullptr);
    }
    EXPECT_EQ(liveEffects(HIT_EFFECT).size(), 3u);
    // All 100 balls are back in the pool, and no ball that has ended still listens on the bus.
    EXPECT_EQ(registry().ballsPool.size(), 100u);
    EXPECT_EQ(s->curHp(), 12);
    EXPECT_EQ(EventManager::MAIL_MAN->listenerCount(BallEvent::DIE), 0u);
}

TEST_F(Balls, ShootingADeadBallDoesNothing) {
    auto s = soldier(1, -1, 300, 100);
    auto ball = registry().takeBall();
    ball->shoot(s);
    EXPECT_FALSE(ball->hasMotion());
    EXPECT_EQ(ball->soldier, nullptr);
    registry().giveBackBall(ball);
}

// --- the bolt ---

class Bolts : public BattleLoop {
protected:
    // The argument is the number of strands, which are kept in lightArr.
    std::shared_ptr<Light> light = Component::create<Light>(3);
    void SetUp() override {
        BattleLoop::SetUp();
        // The effect layer exists only after the base SetUp has run, so this call comes second.
        LayerManager::popUp(light->view(), GameLayers::GAME_EFFECT);
    }
    void TearDown() override {
        // The bolt goes while the time manager still runs. One test has destroyed it already by
        // then, so destroy() has to bear a second call.
        light->destroy();
        BattleLoop::TearDown();
    }
};

TEST_F(Bolts, StrandsRunFromTheMuzzleToTheSoldierAndFlickerFor100Ms) {
    light->drawLight(Vector2D(100, 200), Vector2D(195, 200), 2);
    // The length is divided into one step for each whole 10 px: 95 px give 9, and the 19 px bolt
    // in the next test gives 1.
    EXPECT_EQ(light->step, 9);
    EXPECT_EQ(light->lightArr.size(), 3u);
    for (const auto& strand : light->lightArr) EXPECT_TRUE(strand->graphics().empty()) << "drawn on the first redraw";
    frame();
    frame();
    std::vector<platform::Rectangle> shapes;
    for (const auto& strand : light->lightArr) {
        ASSERT_FALSE(strand->graphics().empty());
        const auto b = strand->graphics().bounds();
        // From the muzzle exactly to the soldier (half the thickness of round caps around it),
        // and never more than a jitter of about 3.4 pixels to either side.
        EXPECT_NEAR(b.x, 99, 0.05);
        EXPECT_NEAR(b.x + b.width, 196, 0.05);
        // The path may leave the line by 10 * sin(20 degrees), about 3.42 px. Half the thickness
        // of 2 adds 1 px, and 0.05 is tolerance.
        EXPECT_GE(b.y, 200 - 10 * std::sin(20 * M_PI / 180) - 1 - 0.05);
        EXPECT_LE(b.y + b.height, 200 + 10 * std::sin(20 * M_PI / 180) + 1 + 0.05);
        shapes.push_back(b);
    }
    const bool allAlike = std::all_of(shapes.begin(), shapes.end(), [&](const auto& b) {
        return b.y == shapes[0].y && b.height == shapes[0].height;
    });
    EXPECT_FALSE(allAlike) << "each strand jitters on its own";
    runFor(100);
    for (const auto& strand : light->lightArr) EXPECT_TRUE(strand->graphics().empty());
    runFor(200);
    for (const auto& strand : light->lightArr) EXPECT_TRUE(strand->graphics().empty()) << "no redraw after the end";
}

TEST_F(Bolts, AShortBoltIsAStraightLineAndANewBoltReplacesTheOld) {
    light->drawLight(Vector2D(0, 0), Vector2D(300, 0));
    // Two frames pass, about 67 ms. After the next 60 ms the first bolt is about 133 ms old and
    // over, but the second only 67 ms, so its strands must still be there.
    runFor(60);
    light->drawLight(Vector2D(50, 50), Vector2D(50, 69), 1);
    EXPECT_EQ(light->step, 1);
    // Past the old bolt's end: the new bolt has its own 100 ms (the end was re-armed).
    runFor(60);
    for (const auto& strand : light->lightArr) {
        ASSERT_FALSE(strand->graphics().empty());
        const auto b = strand->graphics().bounds();
        // With a single step there is no middle point to jitter, so the box is as wide as the
        // line: thickness 1 around x 50 starts at 49.5, and the round cap ends at 69 + 0.5.
        EXPECT_NEAR(b.x, 49.5, 0.05);
        EXPECT_NEAR(b.width, 1, 0.05);
        EXPECT_NEAR(b.y + b.height, 69.5, 0.05);
    }
    runFor(40);
    for (const auto& strand : light->lightArr) EXPECT_TRUE(strand->graphics().empty());
}

TEST_F(Bolts, DestroyLeavesNoTimerBehind) {
    light->drawLight(Vector2D(0, 0), Vector2D(100, 0));
    // The counts are taken while the bolt runs. It then holds one repeating timer for the flicker
    // and one delay for its end, and destroy() has to give back both.
    const size_t timers = TimeManager::ins().count(TimeManager::TIMER);
    const size_t delays = TimeManager::ins().count(TimeManager::DELAY);
    light->destroy();
    EXPECT_EQ(TimeManager::ins().count(TimeManager::TIMER), timers - 1);
    EXPECT_EQ(TimeManager::ins().count(TimeManager::DELAY), delays - 1);
    EXPECT_TRUE(light->lightArr.empty());
    EXPECT_EQ(light->view(), nullptr);
}

} // namespace
} // namespace velmora::test
