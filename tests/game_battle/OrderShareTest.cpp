/*
 * Checks the arithmetic that turns a garrison size and a chosen share into a number of soldiers,
 * first against a fixed table, then as rules over garrisons of 0 to 60, and last how a share is
 * stepped, indexed and named.
 */
#include <gtest/gtest.h>

#include "modules/core/scenario/OrderShare.hpp"

namespace velmora {
namespace {

using Part = OrderShare::Part;

// How many of a garrison one order sends, by share: rounded up, within each share's limit.
TEST(OrderShare, SendsItsPartOfTheGarrisonRoundedUpWithinItsLimit) {
    struct Case {
        size_t garrison;
        size_t quarter, half, threeQuarters, all;
    };
    // Rows 19, 20 and 21 straddle the limits of 5, 10 and 15: a quarter of 21 is 5.25, rounded up
    // to 6, then held to 5. The whole garrison has no limit here.
    const Case cases[] = {
        {0, 0, 0, 0, 0},       {1, 1, 1, 1, 1},        {2, 1, 1, 2, 2},      {3, 1, 2, 3, 3},
        {5, 2, 3, 4, 5},       {19, 5, 10, 15, 19},    {20, 5, 10, 15, 20},  {21, 5, 10, 15, 21},
        {40, 5, 10, 15, 40},   {100, 5, 10, 15, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.garrison);
        EXPECT_EQ(OrderShare::soldiersOf(Part::Quarter, c.garrison), c.quarter);
        EXPECT_EQ(OrderShare::soldiersOf(Part::Half, c.garrison), c.half);
        EXPECT_EQ(OrderShare::soldiersOf(Part::ThreeQuarters, c.garrison), c.threeQuarters);
        EXPECT_EQ(OrderShare::soldiersOf(Part::All, c.garrison), c.all);
    }
}

TEST(OrderShare, HalfIsTheGamesOwnRuleForEveryGarrison) {
    // Integer division of n + 1 rounds up, so 7 gives 4; the limit of 10 is reached at 19.
    for (size_t n = 0; n <= 60; ++n)
        EXPECT_EQ(OrderShare::soldiersOf(Part::Half, n), std::min<size_t>((n + 1) / 2, 10)) << n;
    EXPECT_EQ(OrderShare::DEFAULT, Part::Half);
}

TEST(OrderShare, ASmallerShareNeverSendsMore) {
    // Relies on PARTS running from smallest to largest. Equal counts pass, since a garrison of 1
    // sends 1 for every share.
    for (size_t n = 0; n <= 60; ++n)
        for (size_t k = 1; k < OrderShare::PARTS.size(); ++k)
            EXPECT_LE(OrderShare::soldiersOf(OrderShare::PARTS[k - 1], n), OrderShare::soldiersOf(OrderShare::PARTS[k], n))
                << n << " soldiers, share " << k;
}

TEST(OrderShare, StepsAndNamesStopAtTheEnds) {
    EXPECT_EQ(OrderShare::larger(Part::Half), Part::ThreeQuarters);
    EXPECT_EQ(OrderShare::larger(Part::All), Part::All);
    EXPECT_EQ(OrderShare::smaller(Part::Half), Part::Quarter);
    EXPECT_EQ(OrderShare::smaller(Part::Quarter), Part::Quarter);
    EXPECT_EQ(OrderShare::atIndex(3), Part::All);
    // An index outside 0 to 3 gives a result that tests false, not the nearest share.
    EXPECT_FALSE(OrderShare::atIndex(4));
    EXPECT_FALSE(OrderShare::atIndex(-1));
    EXPECT_EQ(OrderShare::name(Part::ThreeQuarters), "3/4");
}

} // namespace
} // namespace velmora
