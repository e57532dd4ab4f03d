/*
 * Checks the object that holds a battle's state: the pools of soldiers, balls, spells and effects,
 * the harbor list, the two side lists, the soldier caps and the list of levels. Tests reach one
 * shared ScenarioData through registry(). The order tests set up harbors and soldiers with the
 * fixture's helpers, fill friendAliance or enemeyAliance, then call attackEnemies or attackFriends
 * and look at where the soldiers went. Pooled objects go out through a take call and revive, and
 * come back through die, a give-back call or resetScenario; several tests check that none ends up
 * in its pool twice.
 */
#include "BattlefieldFixture.hpp"

#include <set>

#include <pugixml.hpp>

#include "modules/core/ball/Ball.hpp"
#include "modules/core/scenario/data/ScenarioVO.hpp"
#include "modules/core/spell/Spell.hpp"
#include "platform/core/Dump.hpp"

namespace velmora::test {
namespace {

class Registry : public Battlefield {};

TEST_F(Registry, SecondConstructionFailsWithItsMessage) {
    // Asking for the shared registry first makes sure one exists, so the object built in the try
    // block is the second. An exception of another type would escape the catch and fail the test
    // as well.
    registry();
    try {
        ScenarioData again;
        FAIL() << "a second registry must not be made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "ScenarioModel has already existed");
    }
}

TEST_F(Registry, PoolsHoldEveryObjectOnceAndInitMakesThemOnce) {
    auto& r = registry();
    // The exact sizes below would catch an init that adds a second batch to pools already filled:
    // the soldiers would then number 200, not 100.
    r.init();
    ASSERT_EQ(r.soldiersPoolBak.size(), 100u);
    ASSERT_EQ(r.ballsPoolBak.size(), 100u);
    ASSERT_EQ(r.spellsPoolBak.size(), 30u);
    ASSERT_EQ(r.effectsPoolBak.size(), 200u);
    // A set drops duplicate pointers, so a set as large as the pool shows that no object stands in
    // it twice.
    EXPECT_EQ(std::set(r.soldiersPool.begin(), r.soldiersPool.end()).size(), 100u);
    EXPECT_EQ(std::set(r.effectsPool.begin(), r.effectsPool.end()).size(), 200u);
    // Taken from the end, given back at the front, never twice.
    const auto last = r.soldiersPool.back();
    EXPECT_EQ(r.takeSoldier(), last);
    EXPECT_EQ(r.soldiersPool.size(), 99u);
    r.giveBackSoldier(last);
    // The second return of the same soldier must be ignored: 99 left after the take, plus one, is
    // 100 and not 101.
    r.giveBackSoldier(last);
    EXPECT_EQ(r.soldiersPool.front(), last);
    EXPECT_EQ(r.soldiersPool.size(), 100u);
    auto ball = r.takeBall();
    auto spell = r.takeSpell();
    ball->revive(0, 10, 10, 1);
    spell->revive(0, 10, 10, 10);
    // Dying returns a ball or spell to the front of its pool without a give-back call. The spell
    // dies twice to show that the second call files nothing.
    ball->die();
    spell->die();
    spell->die();
    EXPECT_EQ(r.ballsPool.front(), ball);
    EXPECT_EQ(r.spellsPool.front(), spell);
    EXPECT_EQ(r.spellsPool.size(), 30u);
}

TEST_F(Registry, AnEmptyPoolGivesNothing) {
    std::vector<std::shared_ptr<Effect>> taken;
    while (auto e = registry().takeEffect()) taken.push_back(e);
    EXPECT_EQ(taken.size(), 200u);
    EXPECT_EQ(registry().takeEffect(), nullptr);
    // Hand the effects back so that the pool is full again when the test ends.
    for (auto& e : taken) registry().giveBackEffect(e);
}

TEST_F(Registry, SideListsAndHarborStore) {
    auto a = base(1, 100, 100);
    auto b = camp(-1, 300, 100);
    auto c = gate(0, 500, 100);
    EXPECT_EQ(registry().harborStore, (std::vector<std::shared_ptr<Harbor>>{a, b, c}));
    registry().addHarbor(a); // moves to the end
    EXPECT_EQ(registry().harborStore.back(), a);
    EXPECT_EQ(registry().numFriendHarbors(), 1);
    // A neutral harbor counts as opposite too: the camp of side -1 and the gate of side 0 make
    // two.
    EXPECT_EQ(registry().numOppsite(), 2);
    auto p = soldier(0, 1);
    auto o = soldier(1, -1);
    // A soldier of side 0 goes into neither list, which is why total() below holds just p and o.
    auto none = soldier(0, 0);
    EXPECT_EQ(registry().friends, (std::vector<std::shared_ptr<Soldier>>{p}));
    EXPECT_EQ(registry().enemeies, (std::vector<std::shared_ptr<Soldier>>{o}));
    EXPECT_EQ(registry().total(), (std::vector<std::shared_ptr<Soldier>>{p, o}));
    registry().addSoldier(p); // filed once
    EXPECT_EQ(registry().numFriends(), 1);
    none->die();
}

TEST_F(Registry, CapsFollowTheBasesAndTheirCaptures) {
    // maxNum 20 (type 1), 15 (type 2) for the player; 10 + 20 for the opponent.
    base(1, 100, 100, 1);
    base(1, 200, 100, 2);
    auto theirs = base(-1, 600, 100, 1);
    auto more = base(-1, 700, 100, 0);
    camp(1, 400, 400);
    EXPECT_EQ(registry().maxNumFriends, 35);
    EXPECT_EQ(registry().maxNumEnemeies, 30);
    theirs->harborVO->side = 1;
    // Changing the side alone is not what the test relies on; show() follows it, and then the caps
    // must have moved. The captured base carries its 20 across: 35 + 20 = 55 and 30 - 20 = 10.
    theirs->show();
    EXPECT_EQ(registry().maxNumFriends, 55);
    EXPECT_EQ(registry().maxNumEnemeies, 10);
    // A neutral base raises neither cap, so the player's stays at 55.
    base(0, 50, 500, 1);
    EXPECT_EQ(registry().maxNumFriends, 55);
    (void)more;
}

// One order by the player: how many soldiers belong to the source harbor, and how many of them
// must head for the target afterwards.
struct OrderCase {
    int gathered;
    int moved;
};

class PlayerOrder : public Registry, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(PlayerOrder, MovesHalfRoundedUpAtMostTen) {
    auto source = base(1, 100, 300);
    auto target = base(-1, 600, 300);
    // Half stand at the source, half are still walking to it: both count.
    for (int i = 0; i < GetParam().gathered; ++i) {
        if (i % 2) standing(0, 1, source);
        else walking(0, 1, source);
    }
    // The selection is written straight into friendAliance, where attackEnemies reads it. The
    // order must leave it in place, so the same harbors can be sent again; attackFriends, in
    // contrast, empties its own list.
    registry().friendAliance = {source};
    registry().attackEnemies(target);
    EXPECT_EQ(countWithHarbor(registry().friends, target), GetParam().moved);
    EXPECT_EQ(target->numFriends(), GetParam().moved);
    EXPECT_EQ(registry().friendAliance, (std::vector<std::shared_ptr<Harbor>>{source}));
}

// Half of 3 is 1.5 and goes up to 2; half of 19 is 9.5 and goes up to 10. Half of 25 would be 13,
// which the limit cuts to 10.
INSTANTIATE_TEST_SUITE_P(Counts, PlayerOrder,
                         ::testing::Values(OrderCase{0, 0}, OrderCase{1, 1}, OrderCase{3, 2}, OrderCase{4, 2},
                                           OrderCase{19, 10}, OrderCase{25, 10}));

TEST_F(Registry, PlayerOrderGathersFromEverySelectedHarborButTheTarget) {
    auto a = base(1, 100, 300);
    auto b = camp(1, 200, 300);
    for (int i = 0; i < 4; ++i) standing(0, 1, a);
    for (int i = 0; i < 2; ++i) standing(0, 1, b);
    // The target is selected too, but its own two soldiers must not be gathered. Counting them
    // would make six and send three; instead two of a's four leave, so a keeps 2 and b has 2 + 2 =
    // 4.
    registry().friendAliance = {a, b};
    registry().attackEnemies(b); // only a's four are gathered: two go
    EXPECT_EQ(a->numFriends(), 2);
    EXPECT_EQ(b->numFriends(), 4);
    registry().friendAliance = {b};
    registry().attackEnemies(b); // the only selected harbor is the target
    EXPECT_EQ(b->numFriends(), 4);
}

// One order by the opponent. The share sent depends on the number of harbors the player holds:
// seven tenths when it is one, otherwise half.
struct OpponentCase {
    int gathered;
    bool playerHoldsOneHarbor;
    int moved;
};

class OpponentOrder : public Registry, public ::testing::WithParamInterface<OpponentCase> {};

TEST_P(OpponentOrder, MovesHalfOrSevenTenthsRoundedDownAtMostFifty) {
    auto target = base(1, 100, 300);
    // The target is itself a player harbor, so this second base is what brings the player to two
    // and the share down to half.
    if (!GetParam().playerHoldsOneHarbor) base(1, 100, 500);
    auto a = base(-1, 600, 100);
    auto b = base(-1, 600, 500);
    for (int i = 0; i < GetParam().gathered; ++i) {
        if (i % 2) standing(1, -1, a);
        else walking(1, -1, b);
    }
    // The target is listed among the sources as well, yet it holds no opponent soldiers, so it
    // adds nothing to the number gathered.
    registry().enemeyAliance = {a, b, target};
    registry().attackFriends(target);
    EXPECT_EQ(target->numEnemeies(), GetParam().moved);
    EXPECT_TRUE(registry().enemeyAliance.empty());
}

// Fractions are dropped: half of 1 gives 0, and 0.7 of 3 is 2.1 and gives 2. With 100 gathered,
// 0.7 would be 70, but the limit holds it at 50.
INSTANTIATE_TEST_SUITE_P(Counts, OpponentOrder,
                         ::testing::Values(OpponentCase{1, false, 0}, OpponentCase{10, false, 5},
                                           OpponentCase{10, true, 7}, OpponentCase{3, true, 2},
                                           OpponentCase{100, false, 50}, OpponentCase{100, true, 50}));

TEST_F(Registry, SoldiersAtTheirOwnGateJumpWithABurstAtTheTargetOthersWalk) {
    auto g = gate(1, 100, 300);
    auto b = base(1, 100, 500);
    auto target = camp(-1, 600, 300);
    auto jumper = soldier(0, 1);
    jumper->transmitTo(g);
    ASSERT_TRUE(jumper->wormhole);
    auto walker = standing(0, 1, b);
    // Forget the sounds made while setting up, so that the count below covers the order alone.
    links.sounds.clear();
    registry().friendAliance = {g};
    registry().attackEnemies(target);
    EXPECT_TRUE(jumper->anchored);
    EXPECT_EQ(jumper->harbor(), target);
    // A jump lands the soldier near the target, not exactly on it: with the camp at (600, 300), x
    // falls in 600 to 630 and y in 320 to 330, upper ends excluded.
    EXPECT_GE(jumper->x(), target->x());
    EXPECT_LT(jumper->x(), target->x() + 30);
    EXPECT_GE(jumper->y(), target->y() + 20);
    EXPECT_LT(jumper->y(), target->y() + 30);
    auto bursts = liveEffects(5);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_DOUBLE_EQ(bursts[0]->x(), 600);
    EXPECT_EQ(bursts[0]->side, 0);
    EXPECT_EQ(links.count(Music::TRANSMIT), 1);
    registry().friendAliance = {b};
    registry().attackEnemies(target);
    EXPECT_FALSE(walker->anchored);
    EXPECT_EQ(walker->harbor(), target);
    // The base's soldier walks, so no second burst appears; the one counted here is still the
    // burst of the first order.
    EXPECT_EQ(liveEffects(5).size(), 1u);
}

TEST_F(Registry, AGateCountsItsStandingSoldiersAfterEveryJumpFromIt) {
    auto g = gate(1, 100, 300);
    auto target = camp(-1, 600, 300);
    for (int i = 0; i < 8; ++i) soldier(0, 1)->transmitTo(g);
    ASSERT_EQ(g->quantity->total(), 8);
    for (int order = 0; order < 2; ++order) {
        registry().friendAliance = {g};
        registry().attackEnemies(target);
        // The gate's displayed total must be refreshed after its soldiers have left. Checking
        // after each of two orders catches a number that lags one order behind.
        EXPECT_EQ(g->quantity->total(), g->numFriendsAnchored()) << "after order " << order + 1;
    }
    EXPECT_EQ(g->quantity->total(), 2); // 8, half of 8 jump, then half of 4
    EXPECT_EQ(g->quantity->text(), "2");
}

TEST_F(Registry, AJumpStillHappensWhenTheEffectPoolIsEmpty) {
    auto g = gate(1, 100, 300);
    auto target = camp(-1, 600, 300);
    auto jumper = soldier(0, 1);
    jumper->transmitTo(g);
    // With every effect taken, takeEffect returns null. The burst is then left out, but the
    // soldier must still arrive.
    std::vector<std::shared_ptr<Effect>> taken;
    while (auto e = registry().takeEffect()) taken.push_back(e);
    registry().friendAliance = {g};
    registry().attackEnemies(target);
    EXPECT_EQ(jumper->harbor(), target);
    for (auto& e : taken) registry().giveBackEffect(e);
}

TEST_F(Registry, ResetEmptiesEverythingAndRefillsThePools) {
    auto b = base(1, 100, 100);
    standing(0, 1, b);
    // Nobody keeps or returns this ball, yet the pool must hold 100 after the reset. Refilling
    // therefore cannot depend on objects being handed back first.
    registry().takeBall();
    registry().friendAliance = {b};
    registry().enemeyAliance = {b};
    registry().resetScenario();
    EXPECT_EQ(registry().soldiersPool.size(), 100u);
    EXPECT_EQ(registry().ballsPool.size(), 100u);
    EXPECT_TRUE(registry().friends.empty());
    EXPECT_TRUE(registry().harborStore.empty());
    EXPECT_TRUE(registry().friendAliance.empty());
    EXPECT_TRUE(registry().enemeyAliance.empty());
    EXPECT_EQ(registry().maxNumFriends, 0);
}

// Tears a battle down while four soldiers are still playing their deaths. The living ones die at
// once and are tallied; the dying ones are back in the pool immediately but finish their
// animation, and its end must not file them again.
TEST_F(Registry, TeardownWithSoldiersMidDeathLeavesEveryAgentInItsPoolOnce) {
    auto b = base(1, 100, 300);
    auto c = base(-1, 500, 300);
    std::vector<std::shared_ptr<Soldier>> livingOnes, dyingOnes;
    for (int i = 0; i < 5; ++i) livingOnes.push_back(standing(0, 1, b));
    for (int i = 0; i < 3; ++i) livingOnes.push_back(walking(1, -1, c));
    for (int i = 0; i < 4; ++i) {
        auto s = standing(1, -1, b);
        s->setCurHp(0); // starts its death
        dyingOnes.push_back(s);
    }
    frame();
    // The four soldiers killed above were tallied when their deaths began. Zeroing here leaves
    // just the teardown's own count: five of the player's soldiers as losses and three of the
    // opponent's as kills.
    links.losses = links.kills = 0;
    tearDownBattle();
    EXPECT_EQ(links.losses, 5);
    EXPECT_EQ(links.kills, 3);
    for (const auto& s : livingOnes) {
        EXPECT_FALSE(s->alive);
        EXPECT_EQ(s->parent(), nullptr);
    }
    for (const auto& s : dyingOnes) EXPECT_TRUE(s->dying()); // still playing their death
    auto& pool = registry().soldiersPool;
    EXPECT_EQ(pool.size(), 100u);
    // The moment each death ends is where a second return to the pool could happen, so size and
    // uniqueness are checked again afterwards.
    runUntil([&] { return !anyDying(); });
    for (const auto& s : dyingOnes) EXPECT_EQ(s->parent(), nullptr);
    EXPECT_EQ(pool.size(), 100u);
    EXPECT_EQ(std::set(pool.begin(), pool.end()).size(), 100u);
    EXPECT_EQ(links.losses, 5);
    EXPECT_EQ(links.kills, 3);
}

TEST_F(Registry, ASoldierRevivedWhileStillDyingStartsANewLifeUndisturbed) {
    auto b = base(1, 100, 300);
    auto s = standing(0, 1, b);
    s->setCurHp(0);
    tearDownBattle();
    // The refilled pool holds the dying soldier; take it again before its death ends.
    auto& pool = registry().soldiersPool;
    // takeSoldier hands out whichever soldier is last, so this one is removed by hand to be sure
    // of reviving the same object.
    pool.erase(std::find(pool.begin(), pool.end(), s));
    s->revive(0, 300, 300, 1);
    EXPECT_FALSE(s->dying());
    // Long enough for the old death to have ended. Whatever was left of it must not remove the
    // revived soldier from its layer or put it back in the pool while it is alive.
    runFor(1000);
    EXPECT_TRUE(s->alive);
    EXPECT_EQ(s->parent(), GameLayers::GAME_SOLDIER.get());
    EXPECT_EQ(std::count(pool.begin(), pool.end(), s), 0);
    s->die();
}

// A document of 27 levels with one base each.
std::string levelsXml() {
    // The four spell attributes come back as spellCounts {1, 2, 3, 4}, and the single base item as
    // one entry in baseCF1Store.
    std::string xml = "<scenarios>";
    for (int i = 0; i < 27; ++i)
        xml += "<scenario id='" + std::to_string(i) + "' name='L" + std::to_string(i) +
               "' first='500' interval='9000' spell0='1' spell1='2' spell2='3' spell3='4' des='d'>"
               "<base><item cfID='0' x='100' y='100' friend='0' enemey='1' scale='1' side='1'/></base></scenario>";
    return xml + "</scenarios>";
}

// Fills the shared level store from the generated document. The store is cleared before and after,
// because it outlives the test and leftover levels would shift the positions that others index by.
class LevelStore : public Registry {
protected:
    pugi::xml_document doc;
    void SetUp() override {
        Registry::SetUp();
        registry().scenarioStore.clear();
        ASSERT_TRUE(doc.load_string(levelsXml().c_str()));
        registry().saveInScenarioStore(doc.child("scenarios"));
    }
    void TearDown() override {
        registry().scenarioStore.clear();
        Registry::TearDown();
    }
    std::vector<int> openLevels() const {
        std::vector<int> out;
        for (const auto& s : ScenarioData::ins().scenarioStore)
            if (s->open) out.push_back(s->id);
        return out;
    }
};

TEST_F(LevelStore, FillOpensTheFirstLevelAndMakesItCurrent) {
    ASSERT_EQ(registry().scenarioStore.size(), 27u);
    EXPECT_EQ(registry().scenarioStore[3]->id, 3);
    EXPECT_EQ(registry().scenarioStore[3]->spellCounts, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(registry().scenarioStore[3]->baseCF1Store.size(), 1u);
    EXPECT_EQ(openLevels(), std::vector<int>{0});
    EXPECT_EQ(BattleLinks::currentScenario(), registry().scenarioStore[0]);
    EXPECT_EQ(registry().getScenario(26), registry().scenarioStore[26]);
    // Ids run from 0 to 26, so 27 finds nothing and gives null instead of the last level.
    EXPECT_EQ(registry().getScenario(27), nullptr);
}

TEST_F(LevelStore, NextAndLastOpen) {
    for (int i : {1, 2}) registry().scenarioStore[i]->open = true;
    EXPECT_EQ(registry().lastOpenScenario()->id, 2);
    BattleLinks::setCurrentScenario(registry().getScenario(25));
    EXPECT_EQ(registry().nextScenario()->id, 26);
    BattleLinks::setCurrentScenario(registry().getScenario(26));
    EXPECT_EQ(registry().nextScenario(), nullptr);
    for (auto& s : registry().scenarioStore) s->open = false;
    // With no level open, the lookup falls back to the first one, so callers still get a level
    // while the store is filled.
    EXPECT_EQ(registry().lastOpenScenario(), registry().scenarioStore[0]);
}

TEST_F(LevelStore, UpdateDataWithoutASavedListResetsAllButTheFirstLevel) {
    registry().scenarioStore[4]->open = true;
    registry().scenarioStore[4]->stars = 3;
    // Null stands for having no saved list: level 4 loses its stars and its open flag, while level
    // 0 stays open and becomes current.
    registry().updateData(nullptr);
    EXPECT_EQ(openLevels(), std::vector<int>{0});
    EXPECT_EQ(registry().scenarioStore[4]->stars, 0);
    EXPECT_EQ(BattleLinks::currentScenario()->id, 0);
}

TEST_F(LevelStore, UpdateDataMatchesEntriesByPosition) {
    nlohmann::json saved = nlohmann::json::array();
    // Null entries are allowed and only take up a position. The sixth entry therefore applies to
    // level 5, the last open level, which also becomes the current one.
    for (int i = 0; i < 5; ++i) saved.push_back(nullptr);
    saved.push_back({{"id", 99}, {"open", true}, {"stars", 2}, {"win", true}});
    registry().updateData(saved);
    EXPECT_EQ(openLevels(), (std::vector<int>{0, 5}));
    EXPECT_EQ(registry().scenarioStore[5]->stars, 2);
    EXPECT_EQ(registry().scenarioStore[5]->id, 5); // the saved id is not read
    EXPECT_EQ(BattleLinks::currentScenario()->id, 5);
}

TEST_F(LevelStore, LocalSaveWritesEveryLevelUnderScenarios) {
    registry().scenarioStore[2]->open = true;
    registry().scenarioStore[2]->stars = 1;
    EXPECT_TRUE(registry().localSaveScenarioData());
    ASSERT_EQ(links.saves.size(), 1u);
    EXPECT_EQ(links.saves[0]["key"], "scenarios");
    const auto& list = links.saves[0]["value"];
    ASSERT_EQ(list.size(), 27u);
    EXPECT_EQ(list[2]["open"], true);
    EXPECT_EQ(list[2]["stars"], 1);
    EXPECT_EQ(list[2]["id"], 2);
    // What goes out comes back.
    registry().scenarioStore[2]->reset();
    registry().updateData(list);
    EXPECT_EQ(registry().scenarioStore[2]->stars, 1);
    links.saveResult = false;
    EXPECT_FALSE(registry().localSaveScenarioData());
    // With no saver installed, the call must report failure just as it does when the saver itself
    // returns false.
    BattleLinks::profileSaver = {};
    EXPECT_FALSE(registry().localSaveScenarioData());
}

TEST_F(Registry, DumpShowsTheRegistryUnderItsOwnNames) {
    ScenarioData::registerDump();
    auto a = base(1, 100, 120);
    auto c = camp(-1, 300, 140);
    standing(0, 1, a);
    walking(0, 1, a);
    standing(1, -1, a);
    registry().friendAliance = {a};
    registry().enemeyAliance = {c, a};
    const auto dump = platform::Dump::ins().build()["registry"];
    // Three soldiers are out, so 100 - 3 = 97 remain. For harbor a, friends counts the standing
    // and the walking soldier, while anchoredFriends counts only the one standing.
    EXPECT_EQ(dump["soldiersPool"], 97);
    EXPECT_EQ(dump["effectsPool"], 200);
    EXPECT_EQ(dump["ballsPool"], 100);
    EXPECT_EQ(dump["spellsPool"], 30);
    EXPECT_EQ(dump["friends"], 2);
    EXPECT_EQ(dump["enemeies"], 1);
    EXPECT_EQ(dump["maxNumFriends"], 10);
    EXPECT_EQ(dump["maxNumEnemeies"], 0);
    ASSERT_EQ(dump["harbors"].size(), 2u);
    const auto& h = dump["harbors"][0];
    EXPECT_EQ(h["kind"], "base");
    EXPECT_EQ(h["cfID"], 0);
    EXPECT_EQ(h["side"], 1);
    EXPECT_EQ(h["curHp"], 100);
    EXPECT_EQ(h["hp"], 100);
    EXPECT_EQ(h["x"], 100.0);
    EXPECT_EQ(h["y"], 120.0);
    EXPECT_EQ(h["friends"], 2);
    EXPECT_EQ(h["anchoredFriends"], 1);
    EXPECT_EQ(h["enemeies"], 1);
    EXPECT_EQ(h["anchoredEnemeies"], 1);
    EXPECT_EQ(dump["harbors"][1]["kind"], "camp");
    // Selected harbors are dumped as their positions in the harbors array, in order of selection:
    // c is at 1 and a at 0, hence [1, 0].
    EXPECT_EQ(dump["friendAliance"], nlohmann::json::array({0}));
    EXPECT_EQ(dump["enemeyAliance"], nlohmann::json::array({1, 0}));
    // The dump is shared, so the section is taken out again and does not show up in later dumps.
    platform::Dump::ins().removeSection("registry");
}

} // namespace
} // namespace velmora::test
