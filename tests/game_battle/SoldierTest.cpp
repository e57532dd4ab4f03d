/*
 * Plays soldiers through birth, walking, jumping, fighting, upgrading, death and drawing, and
 * checks what each step leaves in the harbor, the registry, the timers and the recorded sounds. An
 * order such as walkTo files the soldier with its new harbor at once, while the anchored state and
 * the harbor's quantity follow on arrival. Fight ticks come from the clock or are called directly
 * when a test needs exactly one blow. The pool, the clock, the pause flag and the drawing fraction
 * are shared state, so tests put back the flags they change. The last fixture reads the drawn
 * matrix between two ticks and compares it with the position the rules use.
 */
#include "BattlefieldFixture.hpp"
#include "platform/display/Motion.hpp"

namespace velmora::test {
namespace {

class Soldiers : public Battlefield {
protected:
    bool plays(const Soldier& s, const char* suffix) const {
        const auto name = s.prefix + std::to_string(s.soldierVO.cfID) + suffix;
        // The frames must exist before they are compared: without the first test, a soldier with
        // no frames would match a name for which the table holds nothing.
        return s.currentFrames() && s.currentFrames() == SMovieClip::states.get(name);
    }
};

TEST_F(Soldiers, ReviveFilesABornSoldierStandingWithFullHealth) {
    auto s = soldier(0, 1, 120, 130);
    EXPECT_TRUE(s->alive);
    EXPECT_EQ(s->curHp(), 10);
    EXPECT_DOUBLE_EQ(s->hpBar->ratio(), 1);
    EXPECT_FALSE(s->anchored);
    EXPECT_FALSE(s->wormhole);
    EXPECT_EQ(s->harbor(), nullptr);
    EXPECT_TRUE(plays(*s, Soldier::STAND));
    EXPECT_EQ(registry().friends.back(), s);
    EXPECT_DOUBLE_EQ(s->hpBar->view()->x(), -6);
    EXPECT_DOUBLE_EQ(s->hpBar->view()->y(), -30);
}

TEST_F(Soldiers, TheArmyBonusesApplyToBothSides) {
    PlayerData::ins().attack = 2;
    PlayerData::ins().health = 5;
    auto theirs = soldier(1, -1);
    // The soldier belongs to side -1, yet the player's bonuses count for it too: its attack
    // becomes 6 + 2 = 8 and its hit points 12 + 5 = 17.
    EXPECT_EQ(theirs->soldierVO.attack, 8);
    EXPECT_EQ(theirs->curHp(), 17);
}

TEST_F(Soldiers, ATypeWithoutHitPointsDiesAtBirthAndIsNotFiled) {
    auto s = soldier(4, 1);
    EXPECT_FALSE(s->alive);
    EXPECT_TRUE(registry().friends.empty());
    // A soldier that dies at birth must leave no timer behind, or fightTick would go on being
    // called for a soldier that is not in play.
    EXPECT_EQ(TimeManager::ins().has(platform::callback(s.get(), &Soldier::fightTick)), false);
}

TEST_F(Soldiers, WalkingGoesToASpotJustBelowTheHarborAndArrivesAnchored) {
    auto c = camp(-1, 300, 200);
    auto s = soldier(1, -1, 600, 200);
    s->walkTo(c);
    EXPECT_TRUE(plays(*s, Soldier::RUN));
    EXPECT_LT(s->scaleX(), 0); // faces left, toward the harbor
    // The harbor counts the walker as soon as the order is given; the anchored count and the
    // quantity wait for the arrival.
    EXPECT_EQ(c->numEnemeies(), 1);
    EXPECT_EQ(c->numEnemeiesAnchored(), 0);
    EXPECT_DOUBLE_EQ(s->maxSpeed(), 3);
    EXPECT_DOUBLE_EQ(s->maxForce(), 2);
    frame();
    EXPECT_NEAR(s->velocity()->length(), 2, 1e-9); // from rest, the force limit
    EXPECT_DOUBLE_EQ(s->rotation(), 0);            // soldiers never turn
    ASSERT_TRUE(runUntil([&] { return s->anchored; }));
    // The goal lies 0 to 30 to the right of the harbor and 20 to 30 below it, and the walker may
    // stop up to 5 short of it or past it. That gives x from 295 to 335 and y from 215 to 235 for
    // a harbor at (300, 200).
    EXPECT_GE(s->x(), 300 - 5);
    EXPECT_LT(s->x(), 330 + 5);
    EXPECT_GE(s->y(), 220 - 5);
    EXPECT_LT(s->y(), 230 + 5);
    EXPECT_EQ(c->numEnemeiesAnchored(), 1);
    EXPECT_EQ(c->quantity->total(), 1);
    EXPECT_TRUE(plays(*s, Soldier::STAND));
    const double x = s->x();
    runFor(500);
    EXPECT_DOUBLE_EQ(s->x(), x); // the motion stays but does nothing while anchored
}

TEST_F(Soldiers, AWalkerLeavingAHarborLowersItsCount) {
    auto a = camp(1, 100, 200);
    auto b = camp(1, 500, 200);
    auto s = soldier(0, 1);
    s->transmitTo(a);
    EXPECT_EQ(a->quantity->total(), 1);
    s->walkTo(b);
    // The quantity falls when the order is given, not when the walker reaches the next harbor, and
    // the walker is already among the friends filed at b.
    EXPECT_EQ(a->quantity->total(), 0);
    EXPECT_EQ(a->numFriends(), 0);
    EXPECT_EQ(b->numFriends(), 1);
}

TEST_F(Soldiers, WhilePausedWalkingStopsAndFightsGoOn) {
    auto c = camp(1, 300, 200);
    auto walker = walking(0, 1, c);
    auto fighter = standing(1, -1, c);
    frame();
    MovieRender::pause = true;
    const double x = walker->x();
    const int hp = c->curHp;
    // The fight runs on the timers, which the pause flag does not hold: two ticks of a type 1
    // soldier take 2 * 3 = 6 from the harbor while the walker stays put.
    fightTicks(2);
    EXPECT_DOUBLE_EQ(walker->x(), x);
    EXPECT_EQ(c->curHp, hp - 6);
    // The flag is static, so it has to be lowered before the test ends or later tests would start
    // paused.
    MovieRender::pause = false;
    frame();
    EXPECT_NE(walker->x(), x);
    (void)fighter;
}

struct BlowCase {
    int type;
    int blow;
};

class Blows : public Soldiers, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(Blows, ABlowIsHalfTheAttackCutTowardZero) {
    auto n = gate(0, 300, 200);
    auto mine = camp(1, 500, 200);
    mine->curHp = 20;
    auto s = standing(GetParam().type, 1, n);
    auto foe = standing(1, -1, n);
    auto healer = standing(GetParam().type, 1, mine);
    // One tick strikes twice with the same blow, once at the opponent and once at the harbor. At a
    // harbor of its own side the same amount is added instead. Since foe gets no tick here, the
    // harbor's loss is due to s alone: with a blow of 5, foe drops to 7, the gate to 35, and mine
    // rises to 25.
    s->fightTick();
    healer->fightTick();
    EXPECT_EQ(foe->curHp(), 12 - GetParam().blow);
    EXPECT_EQ(n->curHp, 40 - GetParam().blow);
    EXPECT_EQ(mine->curHp, 20 + GetParam().blow);
    EXPECT_TRUE(s->isFighting);
}

// Type 2 is the edge case: half its attack is cut to 0, so it fights without changing any hit
// points.
INSTANTIATE_TEST_SUITE_P(Attacks, Blows, ::testing::Values(BlowCase{0, 2}, BlowCase{2, 0}, BlowCase{3, 5}));

TEST_F(Soldiers, AFeebleSoldierNeverTakesAHarbor) {
    auto n = gate(0, 300, 200);
    // The harbor already stands at 0, so an empty harbor alone must not be enough to change sides;
    // a blow of 0 leaves it neutral however many ticks pass.
    n->curHp = 0;
    auto s = standing(2, 1, n);
    fightTicks(4);
    EXPECT_EQ(n->side(), 0);
    EXPECT_TRUE(plays(*s, Soldier::ATTACK));
}

TEST_F(Soldiers, OpposingSoldiersStrikeEachOtherOnTheirOwnIntervals) {
    auto n = gate(0, 300, 200);
    auto p = standing(3, 1, n); // blow 5
    auto o = standing(1, -1, n); // blow 3
    o->move(350, 200);
    p->fightTick(); // they turn to face each other
    EXPECT_GT(p->scaleX(), 0);
    EXPECT_LT(o->scaleX(), 0);
    // The direct tick above has already cost o 5 points. Refilling to 12 lets it live through two
    // more blows of 5 and end at 2; without the refill it would have 7 and die.
    o->setCurHp(12);
    fightTicks(2);
    EXPECT_EQ(o->curHp(), 12 - 10);
    EXPECT_EQ(p->curHp(), 30 - 6);
}

TEST_F(Soldiers, EverySoldierStrikesTheFirstStandingOpponentInTheHarborsList) {
    auto n = gate(0, 300, 200);
    // Filed first but still on its way, so the search has to pass over it and settle on the first
    // anchored opponent.
    auto walkingFoe = walking(1, -1, n);
    auto first = standing(1, -1, n);
    auto second = standing(1, -1, n);
    auto a = standing(0, 1, n);
    auto b = standing(0, 1, n);
    a->fightTick();
    b->fightTick();
    // Both attackers choose the same target, 2 + 2 = 4 points, instead of sharing the blows out
    // between the two standing foes.
    EXPECT_EQ(first->curHp(), 12 - 4);
    EXPECT_EQ(second->curHp(), 12);
    EXPECT_EQ(walkingFoe->curHp(), 12);
}

TEST_F(Soldiers, AtItsOwnHarborItFightsWhileAnOpponentIsFiledThenStands) {
    auto c = camp(1, 300, 200);
    auto s = standing(0, 1, c);
    auto foe = standing(1, -1, c);
    s->fightTick();
    EXPECT_TRUE(s->isFighting);
    // The walk order takes foe off this harbor's list at once, leaving comer as the sole opponent
    // filed here.
    foe->walkTo(gate(0, 700, 200));
    auto comer = walking(1, -1, c); // still walking, but filed here
    s->fightTick();
    // Staying in the fight takes merely a filed opponent, whereas being struck takes an anchored
    // one. The soldier therefore keeps fighting with nobody in reach until comer is sent elsewhere
    // too.
    EXPECT_TRUE(s->isFighting);
    comer->walkTo(gate(0, 700, 400));
    s->fightTick();
    EXPECT_FALSE(s->isFighting);
    EXPECT_TRUE(plays(*s, Soldier::STAND));
}

TEST_F(Soldiers, FaceToMirrorsWithoutChangingTheScale) {
    auto s = soldier(0, 1, 100, 100);
    s->setScaleX(1.5);
    s->faceTo(Vector2D(50, 100));
    EXPECT_DOUBLE_EQ(s->scaleX(), -1.5);
    // An angle of exactly -90 counts as facing right, so the sign flips back while the size of 1.5
    // is kept.
    s->faceTo(Vector2D(100, 0)); // straight up: -90, still facing right
    EXPECT_DOUBLE_EQ(s->scaleX(), 1.5);
    s->faceTo(Vector2D(100, 100)); // the same point: angle 0
    EXPECT_DOUBLE_EQ(s->scaleX(), 1.5);
}

// --- upgrades and gates ---

TEST_F(Soldiers, ArrivingAtThePlayersCampUpgradesOnce) {
    auto c = camp(1, 300, 200);
    auto s = walking(0, 1, c);
    auto strong = walking(3, 1, c);
    // The lowered hit points tell the cases apart: had the walk upgraded this soldier again, it
    // would be back at 30 instead of 4.
    strong->setCurHp(4);
    ASSERT_TRUE(runUntil([&] { return s->anchored && strong->anchored; }));
    EXPECT_EQ(s->soldierVO.cfID, 3);
    EXPECT_EQ(s->curHp(), 30);
    EXPECT_EQ(strong->curHp(), 4);
    EXPECT_EQ(links.count(Music::UPGRADE), 1);
}

TEST_F(Soldiers, AnUpgradeStartsItsBurstAtTheSoldier) {
    auto c = camp(1, 300, 200);
    auto s = standing(0, 1, c);
    s->move(310, 225);
    s->upgradeAtCamp();
    auto bursts = liveEffects(4);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_DOUBLE_EQ(bursts[0]->x(), 310);
    EXPECT_DOUBLE_EQ(bursts[0]->y(), 225);
    EXPECT_EQ(bursts[0]->side, 1);
}

TEST_F(Soldiers, JumpingToThePlayersCampUpgradesEvenTheStrongType) {
    auto c = camp(1, 300, 200);
    auto strong = soldier(3, 1);
    strong->setCurHp(4);
    strong->transmitTo(c);
    // Unlike an arrival on foot, a jump also upgrades a soldier that is already type 3, which here
    // amounts to a refill from 4 to 30.
    EXPECT_EQ(strong->curHp(), 30);
    EXPECT_EQ(links.count(Music::UPGRADE), 1);
    EXPECT_EQ(links.count(Music::TRANSMIT), 1);
    EXPECT_EQ(liveEffects(4).size(), 1u);
}

TEST_F(Soldiers, TheOpponentGetsNoUpgradeAndNoWormhole) {
    auto c = camp(-1, 300, 200);
    auto g = gate(-1, 500, 200);
    auto a = walking(1, -1, c);
    auto b = walking(1, -1, g);
    ASSERT_TRUE(runUntil([&] { return a->anchored && b->anchored; }));
    EXPECT_EQ(a->soldierVO.cfID, 1);
    EXPECT_FALSE(b->wormhole);
    // The jump has its own way of arriving, so the wormhole rule is checked for it as well as for
    // the walk.
    b->transmitTo(g);
    EXPECT_FALSE(b->wormhole);
}

TEST_F(Soldiers, ArrivingAtThePlayersGateGivesTheWormholeAndLeavingClearsItOnArrival) {
    auto g = gate(1, 300, 200);
    auto c = camp(0, 600, 200);
    auto s = walking(0, 1, g);
    ASSERT_TRUE(runUntil([&] { return s->anchored; }));
    EXPECT_TRUE(s->wormhole);
    s->walkTo(c);
    EXPECT_TRUE(s->wormhole); // only recomputed on arrival
    ASSERT_TRUE(runUntil([&] { return s->anchored; }));
    EXPECT_FALSE(s->wormhole);
}

TEST_F(Soldiers, TransmitMovesAtOnceAndReplacesThePositionObject) {
    auto from = camp(1, 100, 200);
    auto to = camp(1, 600, 300);
    auto s = soldier(0, 1);
    s->transmitTo(from);
    // Kept to compare the object itself, not its coordinates: code that holds on to a soldier's
    // position object across a jump would be looking at the old one.
    const auto oldPosition = s->position();
    s->transmitTo(to);
    EXPECT_NE(s->position(), oldPosition);
    EXPECT_GE(s->x(), 600);
    EXPECT_LT(s->x(), 630);
    EXPECT_GE(s->y(), 320);
    EXPECT_LT(s->y(), 330);
    EXPECT_TRUE(s->anchored);
    EXPECT_EQ(to->numFriendsAnchored(), 1);
    EXPECT_EQ(to->quantity->total(), 1);
    EXPECT_EQ(from->numFriendsAnchored(), 0);
    EXPECT_EQ(from->quantity->total(), 0); // the harbor left counts the soldier gone at once
}

TEST_F(Soldiers, OrdersToTheDeadAreIgnored) {
    auto c = camp(1, 300, 200);
    auto s = soldier(0, 1);
    s->setCurHp(-3);
    s->walkTo(c);
    s->transmitTo(c);
    EXPECT_EQ(c->numFriends(), 0);
    // The order has to be dropped before any part of it takes effect, so neither a place in the
    // harbor's list nor a motion may remain.
    EXPECT_FALSE(s->hasMotion());
}

// --- death ---

TEST_F(Soldiers, DeathPlaysOnceLeavesItsEffectAndReturnsToTheFrontOfThePool) {
    auto c = camp(1, 300, 200);
    auto s = standing(0, 1, c);
    auto foe = standing(1, -1, c);
    links.sounds.clear();
    s->setCurHp(0);
    EXPECT_FALSE(s->alive);
    EXPECT_TRUE(s->dying());
    EXPECT_DOUBLE_EQ(s->hpBar->ratio(), 0);
    // Death takes the soldier off its harbor and stops its timer at once; the object itself stays
    // on the layer until the animation has ended.
    EXPECT_EQ(s->harbor(), nullptr);
    EXPECT_EQ(c->numFriends(), 0);
    EXPECT_EQ(links.losses, 1);
    EXPECT_EQ(links.count(Music::DEATH1), 1);
    EXPECT_FALSE(TimeManager::ins().has(platform::callback(s.get(), &Soldier::fightTick)));
    EXPECT_TRUE(plays(*s, Soldier::DEATH));
    ASSERT_EQ(liveEffects(7).size(), 1u);
    EXPECT_DOUBLE_EQ(liveEffects(7)[0]->x(), s->x());
    s->setCurHp(-5); // killed again while dying: nothing
    s->die();
    // The teardown arrives while s is still dying. It must end foe, giving the one kill, without
    // counting s as a second loss or cutting its animation short.
    JEvent teardown(SoldierEvent::DIE);
    EventManager::MAIL_MAN->dispatchEvent(teardown);
    EXPECT_EQ(links.losses, 1);
    EXPECT_EQ(links.kills, 1); // the living foe, by the teardown
    // Starting at 1 runs one frame fewer than the animation has, so the soldier must still be on
    // its layer; the next frame removes it.
    for (int i = 1; i < DEATH_FRAMES; ++i) frame();
    EXPECT_EQ(s->parent(), GameLayers::GAME_SOLDIER.get());
    frame(); // the tick that shows the last frame
    EXPECT_EQ(s->parent(), nullptr);
    EXPECT_EQ(registry().soldiersPool.front(), s);
    // Two entries for one object would let the pool hand the same soldier out twice, which the
    // repeated death orders above could cause.
    EXPECT_EQ(std::count(registry().soldiersPool.begin(), registry().soldiersPool.end(), s), 1);
    EXPECT_EQ(links.count(Music::DEATH2), 0);
    (void)foe;
}

TEST_F(Soldiers, TheTeardownSendsEveryLivingSoldierBackAtOnceWithoutAnimation) {
    auto c = camp(1, 300, 200);
    auto a = standing(0, 1, c);
    auto b = walking(1, -1, c);
    links.sounds.clear();
    JEvent teardown(SoldierEvent::DIE);
    EventManager::MAIL_MAN->dispatchEvent(teardown);
    // One anchored and one walking soldier of opposite sides are both covered, since the walker
    // also has a motion to drop.
    for (const auto& s : {a, b}) {
        EXPECT_FALSE(s->alive);
        EXPECT_FALSE(s->dying());
        EXPECT_EQ(s->parent(), nullptr);
        EXPECT_FALSE(s->hasMotion());
        EXPECT_EQ(s->harbor(), nullptr);
    }
    // All 100 are back, so the two that were taken have each been returned once.
    EXPECT_EQ(registry().soldiersPool.size(), 100u);
    EXPECT_EQ(links.losses, 1);
    EXPECT_EQ(links.kills, 1);
    EXPECT_TRUE(links.sounds.empty());
    EXPECT_TRUE(liveEffects(7).empty());
    EXPECT_EQ(c->quantity->total(), 0);
}

TEST_F(Soldiers, TheSwingSoundPlaysOnAboutHalfTheAttackPasses) {
    auto n = gate(0, 300, 200);
    auto s = standing(0, 1, n);
    standing(1, -1, n)->setCurHp(1000);
    s->fightTick();
    ASSERT_TRUE(s->isFighting);
    links.sounds.clear();
    // With an even chance per pass, 40 passes give about 20 swings with a spread near 3.2. The
    // limits of 5 and 35 lie more than four spreads away, so chance hardly ever fails the test.
    for (int i = 0; i < 3 * 40; ++i) s->render(); // 40 passes of a 3-frame attack
    const int swings = links.count(Music::SWING);
    EXPECT_GT(swings, 5);
    EXPECT_LT(swings, 35);
}

} // namespace
} // namespace velmora::test

namespace velmora::test {
namespace {

// Between two ticks a walking soldier is drawn on its way: at half a tick, halfway between
// where it stood when the tick began and where the tick left it; one taken from the pool or
// thrown through a gate is drawn only where it is, never on the line from its old place.
class SoldierMotion : public Soldiers {
protected:
    void TearDown() override {
        // The fraction is shared by everything that is drawn; 1 means the tick's own position,
        // which other tests expect.
        platform::Motion::setFraction(1);
        Soldiers::TearDown();
    }
    // Where a picture at `fraction` of the way between the last two ticks draws `s`.
    static platform::Point drawnAt(const Soldier& s, double fraction) {
        platform::Motion::setFraction(fraction);
        const platform::Matrix m = s.drawnMatrix();
        // Set back at once so that nothing after the reading is drawn between ticks.
        platform::Motion::setFraction(1);
        return {m.tx, m.ty};
    }
};

TEST_F(SoldierMotion, AWalkerIsDrawnBetweenItsTickPositions) {
    auto c = camp(-1, 300, 200);
    auto s = soldier(1, -1, 600, 200);
    s->walkTo(c);
    frame();
    // Marks the walker's present place as the start of the line, so x0 and y0 have to be read
    // before the next frame moves it.
    platform::Motion::beginTick();
    const double x0 = s->x(), y0 = s->y();
    frame();
    const double x1 = s->x(), y1 = s->y();
    ASSERT_NE(x0, x1) << "the soldier walks";
    const platform::Point half = drawnAt(*s, 0.5);
    EXPECT_DOUBLE_EQ(half.x, (x0 + x1) / 2);
    EXPECT_DOUBLE_EQ(half.y, (y0 + y1) / 2);
    EXPECT_DOUBLE_EQ(drawnAt(*s, 1).x, x1);
    EXPECT_DOUBLE_EQ(drawnAt(*s, 0).x, x0);
    EXPECT_DOUBLE_EQ(s->x(), x1) << "the rules know only the tick's position";
}

TEST_F(SoldierMotion, JumpsAreDrawnWhereTheyLand) {
    auto gate = camp(1, 500, 400);
    auto s = soldier(1, 1, 100, 100);
    platform::Motion::beginTick();
    // Had the start of the tick been kept, the picture at 0.5 would lie near x 300 to 315, halfway
    // from 100 to the landing spot at 500 to 530.
    s->transmitTo(gate); // thrown through a gate within the tick
    for (double f : {0.0, 0.25, 0.5, 0.75}) {
        const platform::Point p = drawnAt(*s, f);
        EXPECT_DOUBLE_EQ(p.x, s->x()) << "at " << f << " of the tick";
        EXPECT_DOUBLE_EQ(p.y, s->y());
    }
    // Back to the pool and taken again elsewhere, within one tick.
    platform::Motion::beginTick();
    s->die();
    // The same object starts a new life within the tick. A start left over from the first life
    // would put the half-way picture at about x 600 to 615 instead of 700.
    s->revive(1, 700, 500, 1);
    const platform::Point p = drawnAt(*s, 0.5);
    EXPECT_DOUBLE_EQ(p.x, 700);
    EXPECT_DOUBLE_EQ(p.y, 500);
}

} // namespace
} // namespace velmora::test
