/*
 * Gives the bots hand-made battle views and checks the clicks they answer with. GreedyBot follows
 * the guide when one is shown, and otherwise defends its buildings, attacks what it can take and,
 * if built with true, casts spells. It remembers things between calls, such as its last cast and
 * how the army has grown, so the order of decide calls and the nowMs of the views matter within a
 * test. Clicks are checked against a building's picture, not an exact point.
 */
#include <gtest/gtest.h>

#include "BotViewFixture.hpp"
#include "bot/BattleViewReader.hpp"
#include "bot/GreedyBot.hpp"
#include "bot/IdleBot.hpp"

namespace velmora {
namespace {

using testing::battle;
using testing::building;

bool on(const HarborView& h, StagePoint p) { return h.picture.contains(p.x, p.y); }

TEST(GreedyBot, DoesWhatTheGuidePointsAt) {
    auto v = battle();
    v.harbors = {building("base", 1, 230, 270, 5), building("base", -1, 470, 300, 3)};
    v.guideShown = true;
    // The bar's whole row is lit, but only the first tile has a cast left.
    v.guideHighlight = {130, 550, 260, 50};
    v.spellCounts = {1, 0, 0, 0};
    // Built with false the bot does not cast on its own, yet it still clicks a tile when the guide
    // asks for it.
    GreedyBot bot(false);
    auto clicks = bot.decide(v);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_DOUBLE_EQ(clicks[0].x, v.spellTiles[0].x);

    v.guideHighlight = {440, 270, 60, 60}; // the opponent's base
    clicks = bot.decide(v);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(on(v.harbors[1], clicks[0]));
}

TEST(GreedyBot, DefendsABuildingUnderAttackFromTheOneWithMostToSpare) {
    auto v = battle();
    // The first base has 2 friends against 6 enemies. Of the two possible helpers, the one with 12
    // has more to spare than the one with 4.
    v.harbors = {building("base", 1, 100, 100, 2, 6), building("base", 1, 100, 400, 4),
                 building("base", 1, 300, 250, 12), building("base", -1, 650, 250, 3)};
    GreedyBot bot(true);
    auto clicks = bot.decide(v);
    ASSERT_GE(clicks.size(), 2u);
    EXPECT_TRUE(on(v.harbors[2], clicks[0])) << "the helper is selected first";
    EXPECT_TRUE(on(v.harbors[0], clicks[1])) << "and sent to the building under attack";
}

TEST(GreedyBot, WaitsUntilItCanTakeATargetThenSendsEnough) {
    auto v = battle();
    v.harbors = {building("base", 1, 100, 300, 6), building("base", 0, 400, 300, 0, 0), building("base", -1, 700, 300, 0, 10)};
    GreedyBot bot(false);
    auto clicks = bot.decide(v);
    ASSERT_FALSE(clicks.empty()) << "the empty neutral base is within reach";
    EXPECT_TRUE(on(v.harbors[0], clicks.front()));
    EXPECT_TRUE(on(v.harbors[1], clicks.back())) << "the weakest building, not the opponent's full one";

    v.harbors[1].side = -1;
    v.harbors[1].enemies = 10;
    v.harbors[1].enemyPower = 10;
    v.friendSoldiers = 6;
    v.nowMs = 1000;
    EXPECT_TRUE(bot.decide(v).empty()) << "5 to spare cannot take 10 defenders";
    // With one soldier staying behind, 11 can go against 10, which is not yet enough for the bot
    // to attack at once. The growth from 6 to 12 also restarts its waiting time, so it takes a
    // second full wait without growth before it attacks.
    v.harbors[0].friends = v.friendSoldiers = 12;
    v.harbors[0].friendPower = 12;
    v.nowMs += GreedyBot::IMPATIENCE_MS + 1;
    EXPECT_TRUE(bot.decide(v).empty()) << "the army grew: it keeps waiting";
    v.nowMs += GreedyBot::IMPATIENCE_MS + 1;
    EXPECT_FALSE(bot.decide(v).empty()) << "an army that stopped growing attacks";
}

TEST(GreedyBot, WeighsSoldiersByTheirKind) {
    struct Case {
        int hp, attack;
        double weight;
    };
    // The expected weights match the square root of hp * attack / 80, so 20 and 4 make 1, and 44
    // and 8 give the root of 4.4, about 2.098. Hit points of zero or below weigh nothing.
    const Case cases[] = {{20, 4, 1.0}, {44, 8, 2.098}, {32, 6, 1.549}, {0, 4, 0.0}, {-5, 4, 0.0}};
    for (const auto& c : cases) EXPECT_NEAR(BattleViewReader::weightOf(c.hp, c.attack), c.weight, 0.001) << c.hp;

    auto v = battle();
    v.harbors = {building("base", 1, 100, 300, 10), building("base", -1, 500, 300, 0, 10)};
    v.friendSoldiers = 10;
    EXPECT_TRUE(GreedyBot(false).decide(v).empty()) << "nine plain soldiers do not take ten";
    // Only the power changes while the head count stays at 10. Nine soldiers at 2.098 weigh about
    // 18.9, well over the ten defenders.
    v.harbors[0].friendPower = 10 * BattleViewReader::weightOf(44, 8);
    auto clicks = GreedyBot(false).decide(v);
    ASSERT_FALSE(clicks.empty()) << "nine knights do";
    EXPECT_TRUE(on(v.harbors[1], clicks.back()));
}

TEST(GreedyBot, CastsWrathOnACrowdAndNothingWithoutSpells) {
    auto v = battle();
    v.harbors = {building("base", 1, 100, 300, 3), building("base", -1, 700, 300, 0, 20)};
    // Lays the crowd out in rows of five, 25 pixels apart, with 60 between the rows.
    for (int i = 0; i < GreedyBot::WRATH_CROWD; ++i) v.enemySoldiers.push_back({500.0 + 25 * (i % 5), 100.0 + 60 * (i / 5)});
    v.spellCounts = {0, 0, 0, 1};
    GreedyBot greedy(true);
    auto clicks = greedy.decide(v);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_DOUBLE_EQ(clicks[0].x, v.spellTiles[3].x);
    // The tiles sit at y 575, so any click above 530 is on the field. An empty answer passes too.
    for (const auto& c : greedy.decide(v)) EXPECT_LT(c.y, 530) << "no second cast straight after the first";

    GreedyBot nospell(false);
    for (const auto& c : nospell.decide(v)) EXPECT_LT(c.y, 530) << "it never clicks the war bar";
    // With a tile already chosen, the bot that does not cast clicks that same tile once to drop
    // the choice, and does nothing else in that turn.
    v.chosenSpell = 3;
    clicks = nospell.decide(v);
    ASSERT_EQ(clicks.size(), 1u) << "a chosen tile is let go";
    EXPECT_DOUBLE_EQ(clicks[0].x, v.spellTiles[3].x);
}

TEST(GreedyBot, NeverClicksOnceTheBattleIsOver) {
    auto v = battle();
    // Twenty soldiers beside an empty neutral base would be a reason to attack, so the empty
    // answer comes from the battle being over.
    v.harbors = {building("base", 1, 100, 300, 20), building("base", 0, 400, 300)};
    v.over = true;
    EXPECT_TRUE(GreedyBot(true).decide(v).empty());
    v.over = false;
    // The idle bot gets the same tempting view with the battle still running and must not click
    // even then.
    EXPECT_TRUE(IdleBot().decide(v).empty());
}

} // namespace
} // namespace velmora
