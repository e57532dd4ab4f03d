/*
 * Tests how a base breeds soldiers and shows its parts. A birth takes a soldier from the
 * registry's pool and counts it at once, but keeps it hidden and without a harbor until the door
 * animation lets it out; it then walks to its place and anchors. The tests either call
 * createSoldier directly or let frames run so that the breeding timer does it. They read the
 * outcome from the shared registry, the recorded links and the base's own parts.
 */
#include "BattlefieldFixture.hpp"

#include "modules/core/scenario/data/ScenarioVO.hpp"

namespace velmora::test {
namespace {

class Bases : public Battlefield {
protected:
    std::shared_ptr<ScenarioVO> level = std::make_shared<ScenarioVO>();
    // Runs the door animations out (opening, then closing).
    void openAndCloseDoor() {
        for (int i = 0; i < 2 * DOOR_FRAMES; ++i) frame();
    }
};

// 90 * 1.25 is 112.5, kept as 112. Scaling again in the later show() would give 140.
TEST_F(Bases, HealthIsScaledOnceWhenBuilt) {
    auto b = base(1, 100, 100, 1, 0, 1, 1.25); // type hp 90
    EXPECT_EQ(b->harborVO->hp, 112);
    EXPECT_EQ(b->curHp, 112);
    b->show();
    EXPECT_EQ(b->harborVO->hp, 112);
}

struct HealthCase {
    int curHp;
    bool breeds;
};

class HalfHealth : public Bases, public ::testing::WithParamInterface<HealthCase> {};

// createSoldier is called directly, so the health rule is tested apart from the timer. Half of 100
// is 50, and the comparison is strict: 50 does not breed, 51 does.
TEST_P(HalfHealth, BreedsOnlyAboveHalfItsFullHealth) {
    auto b = base(1, 100, 100); // hp 100
    b->curHp = GetParam().curHp;
    b->createSoldier();
    EXPECT_EQ(registry().numFriends(), GetParam().breeds ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, HalfHealth,
                         ::testing::Values(HealthCase{50, false}, HealthCase{51, true}, HealthCase{100, true},
                                           HealthCase{0, false}));

TEST_F(Bases, AnOddFullHealthComparesWithoutTruncation) {
    auto b = base(1, 100, 100);
    // Full health is changed after building, which moves the threshold without touching the type's
    // data. 23 lies above 22.5 and breeds; 22 lies below, so the count stays at 1.
    b->harborVO->hp = 45; // half is 22.5
    b->curHp = 23;
    b->createSoldier();
    EXPECT_EQ(registry().numFriends(), 1);
    b->curHp = 22;
    b->createSoldier();
    EXPECT_EQ(registry().numFriends(), 1);
}

// The cap is counted over the whole side, not per base: with 20 soldiers standing at a, b is
// refused as well.
TEST_F(Bases, BreedingStopsAtTheCapUntilASoldierDies) {
    auto a = base(1, 100, 100);
    auto b = base(1, 100, 400);
    ASSERT_EQ(registry().maxNumFriends, 20);
    std::vector<std::shared_ptr<Soldier>> army;
    for (int i = 0; i < 20; ++i) army.push_back(standing(0, 1, a));
    a->createSoldier();
    b->createSoldier();
    EXPECT_EQ(registry().numFriends(), 20);
    // The death frees one place, which b's birth fills again. A total of 20 would also fit no
    // change at all, so the check on the newest entry, which has no harbor yet, shows that a new
    // soldier joined.
    army[0]->setCurHp(0);
    b->createSoldier();
    EXPECT_EQ(registry().numFriends(), 20);
    EXPECT_EQ(registry().friends.back()->harbor(), nullptr); // still behind b's door
}

// The base's own type is 0 while its soldier type for side -1 is 1, so the cfID check tells the
// two apart.
TEST_F(Bases, ABirthTakesTheSideAndTypeOfTheOwnerAndCountsBehindTheDoor) {
    auto b = base(-1, 400, 300, 0, 0, 1);
    ASSERT_EQ(registry().maxNumEnemeies, 10);
    b->createSoldier();
    ASSERT_EQ(registry().numEnemeies(), 1);
    auto s = registry().enemeies[0];
    EXPECT_EQ(s->side, -1);
    EXPECT_EQ(s->soldierVO.cfID, 1);
    EXPECT_FALSE(s->visible());
    EXPECT_EQ(s->harbor(), nullptr);
    EXPECT_DOUBLE_EQ(s->x(), 400);
    EXPECT_EQ(b->soldierBehindDoor(), s);
    EXPECT_EQ(links.count(Music::OPEN_DOOR), 1);
}

TEST_F(Bases, TheDoorLetsTheSoldierOutToStandJustBelowTheBase) {
    auto b = base(1, 400, 300);
    b->createSoldier();
    auto s = registry().friends.at(0);
    // Starting at 1 runs one frame fewer than the door has, so the soldier must still be hidden
    // here.
    for (int i = 1; i < DOOR_FRAMES; ++i) frame();
    EXPECT_FALSE(s->visible());
    frame(); // the door's last frame
    EXPECT_TRUE(s->visible());
    EXPECT_EQ(s->harbor(), b);
    EXPECT_FALSE(s->anchored);
    EXPECT_EQ(b->soldierBehindDoor(), nullptr);
    ASSERT_TRUE(runUntil([&] { return s->anchored; }));
    // The y axis points down, so standing below the base means a larger y, here at least 315.
    EXPECT_GE(s->y(), 300 + 20 - 5);
    EXPECT_EQ(b->numFriendsAnchored(), 1);
    EXPECT_EQ(b->quantity->total(), 1);
    // The door closed and rests on the idle art.
    EXPECT_EQ(b->currentFrames(), SMovieClip::states.get("velmora.modules.base.view.Base0_0"));
}

// Only one soldier waits behind the door at a time. A second birth therefore releases the first at
// once, and the second waits for the door to run again.
TEST_F(Bases, ABirthDuringTheDoorAnimationLetsTheEarlierSoldierOutAtOnce) {
    auto b = base(1, 400, 300);
    b->createSoldier();
    auto first = registry().friends.at(0);
    frame();
    b->createSoldier();
    auto second = registry().friends.at(1);
    EXPECT_TRUE(first->visible());
    EXPECT_EQ(first->harbor(), b);
    EXPECT_FALSE(second->visible());
    openAndCloseDoor();
    EXPECT_TRUE(second->visible());
    EXPECT_EQ(second->harbor(), b);
}

TEST_F(Bases, ACaptureDuringTheDoorAnimationLetsTheSoldierOut) {
    auto b = base(1, 400, 300);
    b->createSoldier();
    auto s = registry().friends.at(0);
    // A capture is played by changing the side and calling show() again. The waiting soldier must
    // come out then, still with b as its harbor, rather than be lost with the interrupted
    // animation.
    b->harborVO->side = -1;
    b->show();
    EXPECT_TRUE(s->visible());
    EXPECT_EQ(s->harbor(), b);
    openAndCloseDoor();
    EXPECT_TRUE(s->visible());
}

TEST_F(Bases, ASoldierKilledBehindTheDoorGoesStraightBackToThePool) {
    auto b = base(1, 400, 300);
    b->createSoldier();
    auto s = registry().friends.at(0);
    s->setCurHp(0);
    EXPECT_FALSE(s->dying());
    EXPECT_EQ(s->parent(), nullptr);
    EXPECT_EQ(registry().soldiersPool.front(), s);
    // Running the door to its end shows that it no longer holds the dead soldier: one already back
    // in the pool must not be made visible. The loss is counted once.
    openAndCloseDoor();
    EXPECT_FALSE(s->visible());
    EXPECT_EQ(links.losses, 1);
}

TEST_F(Bases, WithoutDoorArtTheSoldierComesOutAtOnce) {
    BaseCF1VO placement;
    placement.setCfID(2);
    placement.side = 1;
    placement.scale = 1;
    placement.x = 200;
    placement.y = 200;
    // The cached frames are dropped and the class then yields null, so the base finds no door art
    // and has no last frame to wait for.
    SMovieClip::states.remove("velmora.modules.base.view.Base2_1");
    platform::ClassSpace::own().registerClass("velmora.modules.base.view.Base2_1", [] { return nullptr; });
    auto b = std::make_shared<Base>(placement.baseVO());
    b->show();
    built.push_back(b);
    b->createSoldier();
    ASSERT_EQ(registry().numFriends(), 1);
    EXPECT_TRUE(registry().friends[0]->visible());
    EXPECT_EQ(registry().friends[0]->harbor(), b);
    // Puts the door art back, because the class registration outlives this test.
    registerClip("velmora.modules.base.view.Base2_1", DOOR_FRAMES, 30);
}

TEST_F(Bases, TheBreedingTimerRunsAtTheIntervalLessTheBonusAndStopsWhilePaused) {
    PlayerData::ins().interval = 400; // 1000 - 400
    auto b = base(1, 400, 300);
    runFor(560); // 17 frames: 566.7 ms
    EXPECT_EQ(registry().numFriends(), 0);
    // The interval is 600 ms: 566.7 ms have passed without a birth, and these further frames cross
    // the mark.
    runFor(40);
    EXPECT_EQ(registry().numFriends(), 1);
    MovieRender::pause = true;
    // 1800 ms would be three intervals, yet no soldier may appear while paused, nor may the missed
    // births be made up afterwards: the next 600 ms bring just one.
    runFor(1800);
    EXPECT_EQ(registry().numFriends(), 1);
    MovieRender::pause = false;
    runFor(600);
    EXPECT_EQ(registry().numFriends(), 2);
}

// Three intervals of 1000 ms pass without a birth while the side is 0. After the capture one
// interval is enough, and the soldier has type 2, the base's soldier type for side -1.
TEST_F(Bases, ANeutralBaseNeverBreedsOnceTakenByTheOpponentItBreedsItsType) {
    auto b = base(0, 400, 300, 0, 0, 2);
    auto rival = base(1, 100, 300);
    runFor(3000);
    EXPECT_EQ(registry().numEnemeies(), 0);
    b->harborVO->side = -1;
    b->show();
    EXPECT_EQ(registry().maxNumEnemeies, 10);
    runFor(1000);
    ASSERT_EQ(registry().numEnemeies(), 1);
    EXPECT_EQ(registry().enemeies[0]->soldierVO.cfID, 2);
    (void)rival;
}

TEST_F(Bases, AnEmptyPoolSkipsTheBirth) {
    auto b = base(1, 400, 300);
    // Holding each soldier taken empties the pool until takeSoldier returns null. The birth must
    // then do nothing, not even play the door sound, and the soldiers are handed back at the end.
    std::vector<std::shared_ptr<Soldier>> taken;
    while (auto s = registry().takeSoldier()) taken.push_back(s);
    b->createSoldier();
    EXPECT_EQ(registry().numFriends(), 0);
    EXPECT_EQ(links.count(Music::OPEN_DOOR), 0);
    for (auto& s : taken) registry().giveBackSoldier(s);
}

struct PartsCase {
    int cfID;
    double barX, barY, countX, countY;
};

class BaseParts : public Bases, public ::testing::WithParamInterface<PartsCase> {};

// The base stands at (400, 300), yet the expected values are small offsets, because both parts are
// positioned relative to the base.
TEST_P(BaseParts, HealthBarAndCountSitAtTheTypesOffsets) {
    auto b = base(1, 400, 300, GetParam().cfID);
    EXPECT_DOUBLE_EQ(b->hpBar->view()->x(), GetParam().barX);
    EXPECT_DOUBLE_EQ(b->hpBar->view()->y(), GetParam().barY);
    EXPECT_DOUBLE_EQ(b->quantity->view()->x(), GetParam().countX);
    EXPECT_DOUBLE_EQ(b->quantity->view()->y(), GetParam().countY);
}

// Type 7 has no offsets of its own, so both parts stay at (0, 0).
INSTANTIATE_TEST_SUITE_P(Types, BaseParts,
                         ::testing::Values(PartsCase{0, -45, -65, -22, -65}, PartsCase{1, 45, -100, 45, -100},
                                           PartsCase{2, 60, -120, 60, -120}, PartsCase{7, 0, 0, 0, 0}));

// A click on a base of side 1 sends step 1 and one on side -1 sends step 2, each with that base's
// position. Only level 0 does so: once the id of the same level object becomes 3, a click adds no
// step.
TEST_F(Bases, ClicksOnTheFirstLevelSendTheTutorialItsSteps) {
    auto mine = base(1, 230, 270);
    auto theirs = base(-1, 470, 300);
    level->id = 0;
    BattleLinks::setCurrentScenario(level);
    click(mine);
    click(theirs);
    ASSERT_EQ(stepCatcher->steps.size(), 2u);
    EXPECT_EQ(stepCatcher->steps[0], (nlohmann::json{{"id", 1}, {"x", 230}, {"y", 270}}));
    EXPECT_EQ(stepCatcher->steps[1], (nlohmann::json{{"id", 2}, {"x", 470}, {"y", 300}}));
    level->id = 3;
    click(mine);
    EXPECT_EQ(stepCatcher->steps.size(), 2u);
}

} // namespace
} // namespace velmora::test
