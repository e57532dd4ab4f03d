/*
 * Runs spells against soldiers on a moving clock and checks when they hit, whom they hit and that
 * they leave nothing behind. A spell is taken from the pool, revived and then either released,
 * which hits from a timer until its duration ends, or shot, which moves by render steps until it
 * lands. Targets are found through the quadtree, so a test rebuilds the tree after placing
 * soldiers and before a hit is due. Damage is counted per listing in the tree, which is why the
 * tests measure the listings first. Spells return to the pool on death, where a leftover callback
 * could reach the object's next life.
 */
#include "BattleLoopFixture.hpp"

#include <climits>

namespace velmora::test {
namespace {

constexpr int FLAME = 0;  // released, 3000 ms, attack 1
constexpr int SPARK = 1;  // released, 500 ms, attack 1
constexpr int METEOR = 2; // shot, attack 40
// Given to spells as their side and expected again on the hit effect. It matches neither 1 nor -1,
// yet the soldiers hurt are those of side -1.
constexpr int WAR_BAR_SIDE = 10;

class Spells : public BattleLoop {
protected:
    void SetUp() override {
        BattleLoop::SetUp();
        // A soldier type that survives many hits, to count them.
        auto tough = std::make_shared<SoldierCFVO>();
        tough->id = 5;
        tough->attack = 1;
        // Enough to outlast three flame ticks or a meteor's landing, so the loss can be read off
        // as a difference and the target does not die midway.
        tough->hp = 1000;
        tough->speed = 1;
        tough->interval = 500;
        tough->death = 7;
        SoldierData::ins().soldierCFStore.push_back(tough);
    }

    std::shared_ptr<Spell> release(int id, double x, double y) {
        auto spell = registry().takeSpell();
        spell->revive(id, x, y, WAR_BAR_SIDE, INT_MAX);
        spell->release(Vector2D(x, y));
        spell->setRotation(0);
        return spell;
    }
    std::shared_ptr<Spell> shoot(double x, double y) {
        auto spell = registry().takeSpell();
        // Starts 20 above the top edge, straight over the target, so the fall is purely vertical.
        spell->revive(METEOR, x, -20, WAR_BAR_SIDE, INT_MAX);
        spell->shoot(Vector2D(x, y));
        return spell;
    }
    // How many times the quadtree lists `s` for the square of `side` centred on (x, y).
    int listings(const std::shared_ptr<Soldier>& s, double x, double y, double side) {
        // The tree may return one soldier several times. The damage grows with that number, so the
        // square must give the same listings as the spell's own search.
        const auto listed = scenario().quardTree->retrieve({x - side / 2, y - side / 2, side, side});
        return static_cast<int>(std::count(listed.begin(), listed.end(), s.get()));
    }
    bool hasCallbacks(const std::shared_ptr<Spell>& spell) {
        const auto& clock = TimeManager::ins();
        // A released spell can have two callbacks waiting, one for its hits and one for its end;
        // both have to be gone after death.
        return clock.has(platform::callback(spell.get(), &Spell::working)) ||
               clock.has(platform::callback(spell.get(), &Spell::die));
    }
};

TEST_F(Spells, AReleasedSpellTicksOnceASecondAsManyWholeSecondsAsItLasts) {
    struct Case {
        int id;
        int duration;
        int ticks;
    };
    // 500 ms hold no whole second, so no hit is expected; 3000 ms give hits at seconds 1, 2 and 3,
    // the last of them coinciding with the spell's end.
    for (const auto& c : {Case{SPARK, 500, 0}, Case{FLAME, 3000, 3}}) {
        auto target = soldier(5, -1, 100, 100);
        rebuildTree();
        const int k = listings(target, 100, 100, 20);
        ASSERT_GT(k, 0);
        const double start = clock->nowMs();
        auto spell = release(c.id, 100, 100);
        EXPECT_EQ(spell->spellVO.duration(), c.duration);
        std::vector<int> hitAtSecond;
        int lastHp = target->curHp();
        // The limit of 10 seconds stops the loop if the spell never dies, so the test fails
        // instead of hanging.
        while (spell->alive && clock->nowMs() - start < 10000) {
            frame();
            if (target->curHp() != lastHp) {
                EXPECT_EQ(lastHp - target->curHp(), k) << "every listing of the soldier is hit once a tick";
                hitAtSecond.push_back(static_cast<int>(platform::elapsedMs(start, clock->nowMs()) / 1000));
                lastHp = target->curHp();
            }
        }
        std::vector<int> expected;
        for (int i = 1; i <= c.ticks; ++i) expected.push_back(i);
        EXPECT_EQ(hitAtSecond, expected) << "duration " << c.duration;
        EXPECT_FALSE(spell->alive);
        EXPECT_GE(platform::elapsedMs(start, clock->nowMs()), c.duration);
        // Time advances in whole frames, so the end may come slightly late, but less than 40 ms.
        EXPECT_LT(clock->nowMs() - start, c.duration + 40);
        EXPECT_EQ(registry().spellsPool.front(), spell);
        EXPECT_FALSE(hasCallbacks(spell));
        runFor(2000);
        EXPECT_EQ(target->curHp(), lastHp) << "nothing of it fires later";
        // Removes the target before the next case places its own at the same point.
        target->die();
    }
}

TEST_F(Spells, OnlyTheOpponentsSoldiersAreHurtNeverHarborsOrOtherSides) {
    auto harbor = base(-1, 300, 300);
    auto foe = standing(5, -1, harbor); // part of the garrison: hit like any other
    auto friendly = soldier(5, 1, 300, 300);
    rebuildTree();
    const int hpOfHarbor = harbor->curHp;
    auto spell = release(FLAME, 300, 300);
    // Just past the first whole second, so one hit has fallen due.
    runFor(1010);
    EXPECT_LT(foe->curHp(), 1000);
    EXPECT_EQ(friendly->curHp(), 1000);
    EXPECT_EQ(harbor->curHp, hpOfHarbor);
    EXPECT_EQ(harbor->side(), -1);
    spell->die();
}

TEST_F(Spells, AReleasedSpellWithNobodyNearVanishesAfterItsDuration) {
    auto far = soldier(5, -1, 600, 500);
    rebuildTree();
    auto spell = release(FLAME, 100, 100);
    EXPECT_EQ(spell->parent(), GameLayers::GAME_SOLDIER.get());
    // Together the two runs straddle the end at 3000 ms: alive at 2950, gone by 3010.
    runFor(2950);
    EXPECT_TRUE(spell->alive);
    runFor(60);
    EXPECT_FALSE(spell->alive);
    EXPECT_EQ(spell->parent(), nullptr);
    EXPECT_EQ(far->curHp(), 1000);
}

TEST_F(Spells, ASpellEndedByTheTeardownLeavesNoCallbackToCutALaterLifeShort) {
    auto spell = release(FLAME, 100, 100);
    runFor(500);
    BallEvent die(BallEvent::DIE);
    EventManager::MAIL_MAN->dispatchEvent(die);
    EXPECT_FALSE(spell->alive);
    EXPECT_FALSE(hasCallbacks(spell));
    EXPECT_EQ(std::count(registry().spellsPool.begin(), registry().spellsPool.end(), spell), 1);
    spell->die(); // a second death changes nothing
    // A second entry for the same spell would make this 31.
    EXPECT_EQ(registry().spellsPool.size(), 30u);

    // The same object's next life outlives the first one's end.
    registry().spellsPool.erase(std::find(registry().spellsPool.begin(), registry().spellsPool.end(), spell));
    spell->revive(FLAME, 200, 200, WAR_BAR_SIDE, INT_MAX);
    // Longer than the usual 3000 ms. The first life's end would have fallen 2500 ms into this one,
    // so being alive after 3000 ms rules out both that leftover and the default duration.
    spell->spellVO.setDuration(5000);
    spell->release(Vector2D(200, 200));
    runFor(3000);
    EXPECT_TRUE(spell->alive);
    runFor(2040);
    EXPECT_FALSE(spell->alive);
    // Both lives must have removed their teardown listener, or a reused spell would gather one
    // more with each life.
    EXPECT_EQ(EventManager::MAIL_MAN->listenerCount(BallEvent::DIE), 0u);
}

TEST_F(Spells, AShotSpellFallsInAStraightLineAndHurtsWhereItLandsOnce) {
    auto foe = soldier(5, -1, 300, 300);
    auto friendly = soldier(5, 1, 300, 300);
    rebuildTree();
    const int k = listings(foe, 300, 300, 40);
    auto spell = shoot(300, 300);
    // Each step covers 30, so ten steps lead from -20 to 280, which is 20 short of the target.
    for (int tick = 1; tick <= 10; ++tick) {
        spell->render();
        ASSERT_TRUE(spell->alive) << tick;
        EXPECT_DOUBLE_EQ(spell->position()->y, -20 + 30 * tick);
        EXPECT_DOUBLE_EQ(spell->position()->x, 300);
    }
    EXPECT_DOUBLE_EQ(spell->rotation(), 90);
    EXPECT_EQ(foe->curHp(), 1000);
    // The remaining 20 is less than one step, so the spell lands where it is: the effect appears
    // at y 280, not 300, while the damage is dealt around the target.
    spell->render(); // 20 pixels away: it lands
    EXPECT_FALSE(spell->alive);
    EXPECT_EQ(foe->curHp(), 1000 - 40 * k);
    EXPECT_EQ(friendly->curHp(), 1000);
    const auto hits = liveEffects(HIT_EFFECT);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_DOUBLE_EQ(hits[0]->position()->x, 300);
    EXPECT_DOUBLE_EQ(hits[0]->position()->y, 280);
    EXPECT_EQ(hits[0]->side, WAR_BAR_SIDE);
    EXPECT_EQ(registry().spellsPool.front(), spell);
}

TEST_F(Spells, AShotAimedAtTheTopEdgeLandsOnItsFirstStepWithoutMoving) {
    auto spell = shoot(150, 0);
    // From -20 to 0 is again 20, under one step, so the landing comes before any movement.
    spell->render();
    EXPECT_FALSE(spell->alive);
    const auto hits = liveEffects(HIT_EFFECT);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_DOUBLE_EQ(hits[0]->position()->y, -20);
}

TEST_F(Spells, APauseHoldsAShotSpellInTheAirButReleasedSpellsTickOn) {
    auto foe = soldier(5, -1, 100, 100);
    rebuildTree();
    auto released = release(FLAME, 100, 100);
    auto shot = shoot(500, 400);
    MovieRender::pause = true;
    // The clock runs on during the pause, so the released spell reaches its first second while the
    // shot one, moved by rendering, hangs still.
    runFor(1010);
    EXPECT_DOUBLE_EQ(shot->position()->y, -20);
    EXPECT_LT(foe->curHp(), 1000);
    MovieRender::pause = false;
    runFor(100);
    EXPECT_GT(shot->position()->y, -20);
    released->die();
    shot->die();
}

TEST_F(Spells, ShootingADeadSpellIsIgnored) {
    // Taken but not revived, so it is still dead when the shot is ordered.
    auto spell = registry().takeSpell();
    spell->shoot(Vector2D(100, 100));
    EXPECT_FALSE(spell->hasMotion());
    // Returned by hand, because die does nothing for a spell that is not alive.
    registry().giveBackSpell(spell);
}

} // namespace
} // namespace velmora::test
