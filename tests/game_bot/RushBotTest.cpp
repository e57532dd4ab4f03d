/*
 * Checks the plans a RushBot returns for battle views set up by hand. A plan is a bare list of
 * screen points, so the tests turn points back into meaning: orders pairs up the clicks that fall
 * on buildings, and the y of a click tells whether it reached the spell tiles at 575. A bot
 * remembers its last round, so a case that needs a fresh start makes a new one.
 */
#include <gtest/gtest.h>

#include "BotViewFixture.hpp"
#include "bot/RushBot.hpp"

namespace velmora {
namespace {

using testing::battle;
using testing::building;

bool on(const HarborView& h, StagePoint p) { return h.picture.contains(p.x, p.y); }

// Which harbors a plan selects and which it sends to, in order (ground clicks left out).
std::vector<std::pair<size_t, size_t>> orders(const BattleView& v, const std::vector<StagePoint>& clicks) {
    std::vector<std::pair<size_t, size_t>> out;
    // The first click on a building selects it; the next is its target and clears the selection.
    // Clicks on 0, 1, ground, 2, 4 give {0, 1} and {2, 4}, as a ground click hits no picture.
    std::optional<size_t> selected;
    for (const auto& c : clicks) {
        for (size_t i = 0; i < v.harbors.size(); ++i) {
            if (!on(v.harbors[i], c)) continue;
            if (selected) out.emplace_back(*selected, i), selected.reset();
            else selected = i;
        }
    }
    return out;
}

TEST(RushBot, EachBuildingWithSoldiersSendsToTheNearestBuildingNotItsOwn) {
    auto v = battle();
    // From the third building its own neighbour is 200 away, the opponent's base 320 and the camp
    // 340, so target 4 comes out only if own buildings are skipped.
    v.harbors = {building("base", 1, 100, 150, 6),    // nearest foreign: the neutral camp
                 building("camp", 0, 260, 150),
                 building("base", 1, 100, 450, 4),    // nearest foreign: the opponent's base, not
                 building("base", 1, 300, 450, 0),    //   its own neighbour, which holds nobody
                 building("base", -1, 420, 450, 0, 9),
                 building("cannon", -1, 700, 300, 0, 2)};
    RushBot bot;
    const auto clicks = bot.decide(v);
    EXPECT_EQ(orders(v, clicks), (std::vector<std::pair<size_t, size_t>>{{0, 1}, {2, 4}}));
    // One click on each target: half of the soldiers, the rest stay.
    EXPECT_EQ(clicks.size(), 5u) << "select, target, ground, select, target";
    for (const auto& c : clicks) EXPECT_LT(c.y, 530) << "it never touches the war bar";
}

TEST(RushBot, GoesAgainEveryThreeSecondsAndNeverWaitsToGather) {
    auto v = battle();
    v.harbors = {building("base", 1, 100, 300, 1), building("base", -1, 600, 300, 0, 30)};
    RushBot bot;
    const std::pair<double, bool> looks[] = {{0, true}, {1000, false}, {RushBot::ROUND_MS - 1, false},
                                             {RushBot::ROUND_MS, true}, {RushBot::ROUND_MS + 500, false}};
    for (const auto& [ms, acts] : looks) {
        v.nowMs = ms;
        EXPECT_EQ(!bot.decide(v).empty(), acts) << "at " << ms << " ms, one soldier against thirty";
    }
}

TEST(RushBot, CastsNothingAndFollowsTheGuide) {
    auto v = battle();
    v.harbors = {building("base", 1, 230, 270, 5), building("base", -1, 470, 300, 3)};
    v.spellCounts = {3, 3, 3, 3};
    v.enemySoldiers.assign(20, StagePoint{470, 300});
    RushBot bot;
    for (const auto& c : bot.decide(v)) EXPECT_LT(c.y, 530) << "a crowd is no reason to cast";

    // The first bot has just gone at this same nowMs and would be waiting for its next round.
    RushBot guided;
    v.guideShown = true;
    // The highlight's centre is 470, 300, the place of the second building.
    v.guideHighlight = {440, 270, 60, 60};
    auto clicks = guided.decide(v);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(on(v.harbors[1], clicks[0])) << "the guide's step comes first";

    v.guideShown = false;
    v.chosenSpell = 2; // left lit by the guide
    clicks = guided.decide(v);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_DOUBLE_EQ(clicks[0].x, v.spellTiles[2].x) << "a lit tile is let go";
}

TEST(RushBot, DoesNothingWhenEverythingIsItsOwn) {
    auto v = battle();
    v.harbors = {building("base", 1, 100, 300, 8), building("camp", 1, 400, 300, 2)};
    RushBot bot;
    EXPECT_TRUE(bot.decide(v).empty());
}

} // namespace
} // namespace velmora
