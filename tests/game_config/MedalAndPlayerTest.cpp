/*
 * Checks how medals are awarded, saved and read back, and how the player record takes in saved
 * values. Each fixture test parses a small catalogue of medals and goods, then swaps the profile
 * saver for one that keeps the written JSON in a map. Because the player record is a singleton,
 * its fields are copied after the parse and put back in teardown. The last test depends on that,
 * since it expects the record to hold its defaults.
 */
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ConfigFixture.hpp"
#include "platform/services/GameServices.hpp"

namespace velmora::test {
namespace {

// 21 medals, ids 0 to 20, and the eight goods.
std::string medalsAndGoods() {
    std::string xml = "<root><medals>";
    // Ids 0 to 11 get type 0 and ids 12 to 20 get type 1, so medal 11 is the last of the first
    // type.
    for (int i = 0; i <= 20; ++i)
        xml += "<medal id=\"" + std::to_string(i) + "\" type=\"" + (i < 12 ? "0" : "1") + "\" title=\"M" +
               std::to_string(i) + "\"/>";
    xml += "</medals><goods>";
    for (int i = 0; i < 8; ++i) xml += "<item id=\"" + std::to_string(i) + "\" title=\"G" + std::to_string(i) + "\"/>";
    return xml + "</goods></root>";
}

// Keeps the player record as it was and records what the local saves write.
class MedalsAndPlayer : public ConfigFixture {
protected:
    std::map<std::string, nlohmann::json> saved;
    PlayerData& player = PlayerData::ins();

    void SetUp() override {
        ConfigFixture::SetUp();
        parse(medalsAndGoods());
        // The copy is made after the parse, so any change the parse makes to the record is part of
        // what teardown restores.
        snapshot(player, snap);
        // A second save under the same key replaces the first. Returning true tells the caller
        // that the save succeeded.
        PlayerData::setProfileSaver([this](const std::string& key, const nlohmann::json& value) {
            saved[key] = value;
            return true;
        });
    }
    void TearDown() override {
        // The saver captures this fixture and writes to its map, so it is removed before either
        // goes away.
        PlayerData::setProfileSaver({});
        restore(player, snap);
        ConfigFixture::TearDown();
    }

    std::set<int> openMedals() const {
        std::set<int> open;
        for (const auto& m : MedalData::ins().medalStore)
            if (m->open) open.insert(m->cfID);
        return open;
    }

private:
    // The initializer in snapshot() is positional, so a new member must go in the same place in
    // both. The two vectors copy pointers, not goods: replacing a place is undone by restore(),
    // but editing a GoodsVO in place is not.
    struct Snap {
        bool firstPlay; std::string name; int32_t level, xp, coins, coinsUsed, health, attack, speed, interval;
        std::vector<std::shared_ptr<GoodsVO>> carry, pack;
    } snap{};
    static void snapshot(const PlayerData& p, Snap& s) {
        s = {p.firstPlay, p.name, p.level, p.xp, p.coins(), p.coinsUsed, p.health, p.attack, p.speed, p.interval,
             p.carry, p.pack};
    }
    static void restore(PlayerData& p, const Snap& s) {
        p.firstPlay = s.firstPlay; p.name = s.name; p.level = s.level; p.xp = s.xp; p.setCoins(s.coins);
        p.coinsUsed = s.coinsUsed; p.health = s.health; p.attack = s.attack; p.speed = s.speed;
        p.interval = s.interval; p.carry = s.carry; p.pack = s.pack;
    }
};

// The feat's values are, in order, battles won, time, two counts and the level, as the cases below
// use them.
struct AwardCase {
    FeatVO feat;
    std::set<int> opened;
    const char* why;
};

TEST_F(MedalsAndPlayer, TheAwardChainOpensAtMostOneMedalPerGroup) {
    // The lines of each group can be read off the cases. Wins of 1, 10 and 20 open medals 0, 1 and
    // 2, while 4, 5 and 7 open none. Times of 50, 120 and 240 open 5, 4 and 3, and 241 opens none.
    // The first count opens 6 at 80, 7 at 160 and 8 at 161; the second opens 9 at 3, 10 at 9 and
    // 11 at 10. Levels 10 and 18 open 12 and 20, the level plus 2.
    const AwardCase cases[] = {
        {{1, 50, 0, 0, 0}, {0}, "the time group needs at least 5 battles won"},
        {{7, 240, 160, 9, 3}, {3, 7, 10}, "boundaries belong to the earlier line"},
        {{5, 50, 161, 10, 0}, {5, 8, 11}, "only the own time band; 161 and 10 reach the last lines"},
        {{5, 120, 120, 6, 0}, {4, 7, 10}, ""},
        {{5, 121, 80, 3, 0}, {3, 6, 9}, ""},
        {{5, 0, 79, 2, 0}, {}, "time 0 and just-too-low counts open nothing"},
        {{4, 50, 200, 12, 0}, {}, "4 wins: groups 2 to 4 are closed"},
        {{10, 241, 0, 0, 0}, {1}, "241 s is too slow"},
        {{20, 0, 0, 0, 10}, {2, 12}, "level 10 gives medal 12"},
        {{0, 0, 0, 0, 18}, {20}, "level 18 gives medal 20"},
        {{0, 0, 0, 0, 20}, {}, "level 20 opens no level medal"},
        {{0, 0, 0, 0, 9}, {}, ""},
    };
    for (const AwardCase& c : cases) {
        // An award leaves open medals open, so without this each case would also see the medals of
        // the cases before it.
        for (const auto& m : MedalData::ins().medalStore) m->open = false;
        MedalData::ins().checkMedalStatus(c.feat);
        EXPECT_EQ(openMedals(), c.opened) << c.why << " (sce " << c.feat.sce << ", time " << c.feat.time << ")";
    }
}

TEST_F(MedalsAndPlayer, AnAwardNeverClosesAMedalAndGrantsNothing) {
    // Medal 6 is opened by hand because the feat below, a single win, earns medal 0 alone.
    MedalData::ins().getMedal(6)->open = true;
    const int32_t xp = player.xp, coins = player.coins();
    MedalData::ins().checkMedalStatus({1, 0, 0, 0, 0});
    EXPECT_EQ(openMedals(), (std::set<int>{0, 6}));
    EXPECT_EQ(player.xp, xp);
    EXPECT_EQ(player.coins(), coins);
}

TEST_F(MedalsAndPlayer, AnAwardSavesThePlayerLocallyButNothingOnline) {
    platform::GameServices::ins().reset();
    MedalData::ins().checkMedalStatus({1, 0, 0, 0, 0});
    EXPECT_TRUE(platform::GameServices::ins().puts().empty()) << "the player is not logged in";
    // Stops the test here if nothing was saved, since the subscript below would otherwise insert a
    // null entry and hide the cause.
    ASSERT_EQ(saved.count("playData"), 1u);
    const nlohmann::json& play = saved["playData"];
    EXPECT_EQ(play["name"], "Guest");
    EXPECT_EQ(play["userProperties"]["firstPlay"], false);
    EXPECT_EQ(play["userProperties"].size(), 8u);
    EXPECT_FALSE(player.firstPlay);
    // An empty place is written as -1, so the saved lists keep their full lengths of 4 and 45.
    EXPECT_EQ(saved["carry"], nlohmann::json(std::vector<int>(4, -1)));
    EXPECT_EQ(saved["pack"], nlohmann::json(std::vector<int>(45, -1)));
    EXPECT_EQ(saved.count("medals"), 0u) << "medals are never saved locally";
}

TEST_F(MedalsAndPlayer, SavedMedalStatesComeBackByPositionOfTheirCfID) {
    // Ids 99 and -1 fall outside the catalogue's 0 to 20 and one entry is null. They are skipped
    // without ending the loop, as medal 5 behind them still opens.
    MedalData::ins().updateMedals({{{"cfID", 3}, {"open", true}}, {{"cfID", 99}, {"open", true}},
                                   {{"cfID", -1}, {"open", true}}, nullptr, {{"cfID", 5}, {"open", true}}});
    EXPECT_EQ(openMedals(), (std::set<int>{3, 5}));
    MedalData::ins().updateMedals(nullptr);
    EXPECT_EQ(openMedals(), (std::set<int>{3, 5}));
    // Unlike an award, a saved state can close a medal. Medal 5 is not in this list and so keeps
    // its state.
    MedalData::ins().updateMedals({{{"cfID", 3}, {"open", false}}});
    EXPECT_EQ(openMedals(), (std::set<int>{5}));
}

TEST_F(MedalsAndPlayer, TheGoodsCatalogueFillsThePlayersStore) {
    ASSERT_EQ(player.store.size(), 8u);
    // Position and cfID coincide here, which lets the carry test below use store[2] for the goods
    // with id 2.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(player.store[i]->cfID, i);
    ASSERT_EQ(player.carry.size(), 4u);
    ASSERT_EQ(player.pack.size(), 45u);
    for (const auto& g : player.carry) EXPECT_EQ(g->cfID, -1);
}

TEST_F(MedalsAndPlayer, ReadingBackTakesOnlyPresentNonZeroValues) {
    const int32_t speed = player.speed;
    // An empty name and a zero speed count as absent, so a stored zero cannot overwrite a value
    // already in the record.
    player.updatePlayer({{"name", ""}, {"userProperties", {{"health", 5}, {"speed", 0}, {"firstPlay", false}}}});
    EXPECT_EQ(player.health, 5);
    EXPECT_EQ(player.speed, speed);
    EXPECT_FALSE(player.firstPlay) << "firstPlay is taken even when false";
    EXPECT_NE(player.name, "");
    player.updatePlayer({{"name", "Ada"}, {"userProperties", {{"xp", 40}, {"interval", 300}}}});
    EXPECT_EQ(player.name, "Ada");
    EXPECT_EQ(player.xp, 40);
    EXPECT_EQ(player.interval, 300);
    player.updatePlayer(nullptr);
    EXPECT_EQ(player.xp, 40);
}

TEST_F(MedalsAndPlayer, ReadingBackGoodsPlacesTakesCatalogueCopies) {
    // Five ids meet four places: the fifth is dropped and the list does not grow.
    player.updateCarry({2, -1, 42, 7, 5});
    EXPECT_EQ(player.carry[0]->cfID, 2);
    EXPECT_EQ(player.carry[0]->title, "G2");
    EXPECT_NE(player.carry[0], player.store[2]) << "a new copy, not the store's record";
    EXPECT_EQ(player.carry[1]->cfID, -1);
    EXPECT_EQ(player.carry[2]->cfID, -1) << "an id the catalogue lacks leaves the place as it was";
    EXPECT_EQ(player.carry[3]->cfID, 7);
    EXPECT_EQ(player.carry.size(), 4u);
    player.updatePack(nullptr);
    EXPECT_EQ(player.pack[0]->cfID, -1);
}

// Coins live only in memory: a save carries none, and reading a save back leaves them alone.
TEST_F(MedalsAndPlayer, CoinsAreNeitherSavedNorReadBack) {
    player.setCoins(120);
    MedalData::ins().checkMedalStatus({1, 0, 0, 0, 0});
    ASSERT_EQ(saved.count("playData"), 1u);
    const nlohmann::json& props = saved["playData"]["userProperties"];
    EXPECT_FALSE(props.contains("coins"));
    EXPECT_FALSE(props.contains("_coins"));
    player.updatePlayer({{"name", "Ada"}, {"userProperties", {{"coins", 7}, {"_coins", 7}, {"xp", 3}}}});
    // The xp shows that the update was really read, so the unchanged coins are not just the result
    // of a rejected object.
    EXPECT_EQ(player.xp, 3);
    EXPECT_EQ(player.coins(), 120);
}

// Uses no fixture, so nothing is parsed and the record is seen as it was built or last restored.
TEST(PlayerRecord, ANewRunStartsFromTheDefaults) {
    // Every test that changes the record puts it back, so this holds in any order.
    const PlayerData& p = PlayerData::ins();
    EXPECT_TRUE(p.firstPlay);
    EXPECT_EQ(p.name, "Tovin");
    EXPECT_EQ(p.level, 0);
    EXPECT_EQ(p.xp, 0);
    EXPECT_EQ(p.coins(), 5000);
    EXPECT_EQ(p.health + p.attack + p.speed + p.interval, 0);
}

} // namespace
} // namespace velmora::test
