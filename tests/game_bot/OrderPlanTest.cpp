/*
 * Checks how an order to move soldiers turns into a list of stage clicks: how many clicks it
 * takes, what they hit and in which order. Most cases build a small battle view by hand, change
 * its harbors or selection flags and ask OrderPlan for the result. onOpenField then judges both
 * the click that drops an old selection and the point that ground picks.
 */
#include <gtest/gtest.h>

#include "BotViewFixture.hpp"
#include "bot/OrderPlan.hpp"

namespace velmora {
namespace {

using testing::battle;
using testing::building;

TEST(OrderPlan, ClicksToSendFollowTheHalvingOfEachOrder) {
    // A click sends half of what is held, rounded up, so 3 held sends 2 and a lone soldier still
    // goes.
    struct Case {
        int held, count, clicks;
    };
    const Case cases[] = {
        {20, 10, 1},  // the first click sends 10
        {20, 11, 2},  // 10, then 5
        {3, 3, 2},    // 2, then 1
        {1, 5, 1},    // the last one goes, nothing is left to send
        {0, 5, 0},    // nothing to send
        {7, 0, 0},    // nothing asked
        {100, 60, OrderPlan::MAX_CLICKS_PER_ORDER}, // 10 a click at most, and a few clicks an order
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OrderPlan::clicksToSend(c.held, c.count), c.clicks) << c.held << " held, " << c.count << " asked";
    }
}

TEST(OrderPlan, AnOrderLetsGoOfAnotherSourceThenSelectsAndClicksTheTarget) {
    auto v = battle();
    v.harbors = {building("base", 1, 100, 300, 20), building("base", 1, 100, 100, 4), building("base", -1, 600, 300)};
    v.harbors[1].selected = true;

    // Harbor 0 holds 20, so 15 needs 10 and then 5: two target clicks after the ground and source
    // clicks make four.
    auto clicks = OrderPlan::send(v, 0, 2, 15);
    ASSERT_EQ(clicks.size(), 4u);
    EXPECT_TRUE(OrderPlan::onOpenField(v, clicks[0].x, clicks[0].y)) << "first the ground, to drop the old source";
    EXPECT_TRUE(v.harbors[0].picture.contains(clicks[1].x, clicks[1].y)) << "then the new source";
    for (size_t i = 2; i < clicks.size(); ++i) EXPECT_TRUE(v.harbors[2].picture.contains(clicks[i].x, clicks[i].y));

    v.harbors[1].selected = false;
    v.harbors[0].selected = true;
    clicks = OrderPlan::send(v, 0, 2, 5);
    ASSERT_EQ(clicks.size(), 1u) << "the source is already selected: only the target is clicked";
    EXPECT_TRUE(OrderPlan::send(v, 2, 0, 5).empty()) << "a building with none of ours sends nothing";
    // An order from a harbor to itself, or to index 9 of three harbors, gives no clicks.
    EXPECT_TRUE(OrderPlan::send(v, 0, 0, 5).empty());
    EXPECT_TRUE(OrderPlan::send(v, 0, 9, 5).empty());
}

TEST(OrderPlan, GroundIsOpenFieldEvenWhenTheMiddleIsBuiltOver) {
    auto v = battle();
    v.harbors = {building("base", 1, 400, 300), building("cannon", 0, 420, 300), building("gate", 0, 380, 300)};
    StagePoint g = OrderPlan::ground(v);
    EXPECT_TRUE(OrderPlan::onOpenField(v, g.x, g.y)) << g.x << "," << g.y;
    EXPECT_FALSE(OrderPlan::onOpenField(v, 400, 560)) << "the war bar is not the field";
    EXPECT_FALSE(OrderPlan::onOpenField(v, 400, 300));
}

} // namespace
} // namespace velmora
