/*
 * Checks that a spell is aimed where it catches the most enemy soldiers while the press still
 * lands on open field, and that nothing is caught when nobody can be reached.
 */
#include <gtest/gtest.h>

#include "BotViewFixture.hpp"
#include "bot/OrderPlan.hpp"
#include "bot/SpellAim.hpp"

namespace velmora {
namespace {

TEST(SpellAim, FindsTheThickestGroupWithinTheSquare) {
    auto v = testing::battle();
    // Five close together, three spread out elsewhere.
    v.enemySoldiers = {{300, 200}, {304, 203}, {297, 206}, {302, 198}, {306, 207}, {600, 100}, {640, 100}, {680, 100}};
    auto aim = SpellAim::best(v, 10);
    EXPECT_EQ(aim.caught, 5);
    EXPECT_EQ(SpellAim::caughtAt(v.enemySoldiers, aim.at, 10), 5);
    EXPECT_EQ(SpellAim::best(v, 40).caught, 5) << "a wider square does not reach the far ones either";
}

TEST(SpellAim, AimsBesideABuildingBecauseABuildingTakesThePress) {
    auto v = testing::battle();
    v.harbors = {testing::building("base", -1, 300, 200)};
    // A garrison standing just below the building, half of it on the picture.
    v.enemySoldiers = {{300, 226}, {305, 232}, {295, 236}, {300, 240}};
    auto aim = SpellAim::best(v, 20);
    EXPECT_TRUE(OrderPlan::onOpenField(v, aim.at.x, aim.at.y)) << aim.at.x << "," << aim.at.y;
    // One of the four may be lost, because the aim has to move off the picture.
    EXPECT_GE(aim.caught, 3);

    v.enemySoldiers = {{300, 200}};
    EXPECT_EQ(SpellAim::best(v, 10).caught, 0) << "a soldier in the middle of the picture cannot be reached";
    EXPECT_EQ(SpellAim::best(testing::battle(), 10).caught, 0);
}

} // namespace
} // namespace velmora
