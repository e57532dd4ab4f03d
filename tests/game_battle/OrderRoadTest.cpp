#include "BattlefieldFixture.hpp"

namespace velmora::test {
namespace {

// One order from the first click to the capture, through the real clock and ticker.
class OrderRoad : public Battlefield {};

TEST_F(OrderRoad, SelectedSoldiersWalkOverAndTakeANeutralCampForThePlayer) {
    auto home = base(1, 150, 300);
    auto target = camp(0, 550, 300);
    target->curHp = 6;
    std::vector<std::shared_ptr<Soldier>> army;
    for (int i = 0; i < 4; ++i) {
        army.push_back(soldier(0, 1, home->x(), home->y()));
        army.back()->transmitTo(home);
    }
    click(home);
    click(target);
    const int sent = countWithHarbor(registry().friends, target);
    EXPECT_EQ(sent, 2);
    ASSERT_EQ(links.lines.size(), 1u);
    links.sounds.clear();
    // 400 pixels at 3 a tick, then blows of 2 every half second: 6, 4 (two soldiers), ... below 0.
    ASSERT_TRUE(runUntil([&] { return target->side() == 1; }, 30 * 20));
    EXPECT_EQ(target->curHp, 50);
    EXPECT_EQ(links.count(Music::LIBERATE), 1);
    // The soldiers standing at the camp when it fell were upgraded by the capture.
    for (const auto& s : army) {
        if (s->harbor() == target) {
            EXPECT_EQ(s->soldierVO.cfID, 3);
        }
    }
    EXPECT_EQ(target->quantity->total(), sent);
    EXPECT_EQ(registry().numOppsite(), 0);
    // The base keeps breeding for the player meanwhile (its cap is 10).
    EXPECT_GT(registry().numFriends(), 4);
    EXPECT_LE(registry().numFriends(), 10);
}

TEST_F(OrderRoad, TheOpponentsOrderEmptiesItsSelectionAndTurnsWalkersAround) {
    auto theirs = base(-1, 650, 300);
    auto mine = base(1, 150, 300);
    auto middle = gate(0, 400, 100);
    std::vector<std::shared_ptr<Soldier>> walkers;
    for (int i = 0; i < 6; ++i) walkers.push_back(walking(1, -1, middle));
    frame();
    registry().enemeyAliance = {middle};
    registry().attackFriends(mine); // the player holds one harbor: 0.7 x 6 = 4
    EXPECT_EQ(mine->numEnemeies(), 4);
    EXPECT_EQ(middle->numEnemeies(), 2);
    EXPECT_TRUE(registry().enemeyAliance.empty());
    (void)theirs;
}

} // namespace
} // namespace velmora::test
