/*
 * Checks that the records built from the configuration hold the right values, from level
 * attributes and placements to harbor, soldier, ball, effect and spell records. The fixture parses
 * one XML text that holds both the types and a single level, and the tests read that level. A
 * placement joins its type's data with its own position and side to make a new record on request.
 * Other tests cover the JSON a level saves and loads, the shared id counter and the player's
 * bonuses.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ConfigFixture.hpp"
#include "modules/core/ball/data/BallVO.hpp"
#include "modules/core/effect/data/EffectVO.hpp"
#include "modules/core/soldier/data/SoldierVO.hpp"
#include "modules/core/spell/data/SpellVO.hpp"

namespace velmora::test {
namespace {

// In each placement group the first item names a type that exists and the second one that does
// not: base 7, cannon 8, camp 0 and gate 0. Fractions such as 12.75, -44.1 and the gate's rate of
// 2.7 are there to show which fields are cut to whole numbers.
const char* const kCatalogues = R"(<root>
  <elements>
    <soldiers>
      <soldier id="0" name="spirit" hp="20" attack="5" interval="1000" death="0" speed="1.5" des="s0"/>
      <soldier id="3" name="knight" hp="44" attack="8" interval="900" death="0" speed="2.1" des="s3"/>
    </soldiers>
    <bases><base id="0" name="hamlet" hp="100" maxNum="10" interval="2600" des="bd"/></bases>
    <camps><camp id="1" name="camp" hp="80" interval="800" des="cd"/></camps>
    <cannons><cannon id="2" name="spire" hp="70" interval="1100" radius="120" des="kd"/></cannons>
    <gates><gate id="1" name="gate" hp="60" rate="2.7" des="gd"/></gates>
    <balls><ball id="1" name="fire" attack="20" speed="8" hit="7" des="bd"/></balls>
    <spells><spell id="2" attack="40" duration="0" hit="10" des="meteor"/></spells>
  </elements>
  <effects><effect id="7" name="fire burst" des="boom"/></effects>
  <scenarios>
    <scenario id="5" name="level" first="9000" interval="8000" spell0="1" spell1="0" spell2="2" spell3="0" des="ld">
      <base><item cfID="0" x="12.75" y="200.5" friend="0" enemey="3" scale="1.5" side="1"/>
            <item cfID="7" x="1" y="1" side="-1"/></base>
      <cannon><item cfID="2" side="-1" x="12.75" y="300.9" ball="1"/><item cfID="8" side="0" x="1" y="1"/></cannon>
      <camp><item cfID="1" side="0" x="10.5" y="20.25" extra="3"/><item cfID="0" side="0" x="1" y="1"/></camp>
      <gate><item cfID="1" side="1" x="33.9" y="-44.1"/><item cfID="0" side="1" x="1" y="1"/></gate>
    </scenario>
  </scenarios>
</root>)";

class Records : public ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        parse(kCatalogues);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use level
        // without checking it.
        ASSERT_EQ(levels.size(), 1u);
        level = levels[0];
    }
    std::shared_ptr<ScenarioVO> level;
};

// Snapshot and restore of the player record's bonuses, which these tests change.
class PlayerBonuses {
public:
    // The values are captured on construction and written back by the destructor, so they return
    // even when a fatal assertion leaves the test early. Just these three fields are covered; a
    // test that changes another one must restore it itself.
    PlayerBonuses() : p(PlayerData::ins()), health(p.health), attack(p.attack), speed(p.speed) {}
    ~PlayerBonuses() { p.health = health; p.attack = attack; p.speed = speed; }
private:
    PlayerData& p;
    int32_t health, attack, speed;
};

TEST_F(Records, ALevelReadsItsAttributesAndPlacementsInDocumentOrder) {
    EXPECT_EQ(level->id, 5);
    EXPECT_EQ(level->name, "level");
    EXPECT_EQ(level->first, 9000);
    EXPECT_EQ(level->interval, 8000);
    EXPECT_EQ(level->des, "ld");
    // The four attributes spell0 to spell3 land in the vector by their number, zeros included, so
    // an index stands for the same spell in every level.
    EXPECT_EQ(level->spellCounts, (std::vector<int32_t>{1, 0, 2, 0}));
    ASSERT_EQ(level->baseCF1Store.size(), 2u);
    ASSERT_EQ(level->cannonCF1Store.size(), 2u);
    ASSERT_EQ(level->campCF1Store.size(), 2u);
    ASSERT_EQ(level->gateCF1Store.size(), 2u);
    const auto& base = *level->baseCF1Store[0];
    EXPECT_EQ(base.cfID(), 0);
    EXPECT_EQ(base.enemey, 3);
    // The XML attribute is called friend, which is a C++ keyword, hence the trailing underscore.
    EXPECT_EQ(base.friend_, 0);
    EXPECT_DOUBLE_EQ(base.scale, 1.5);
    EXPECT_EQ(level->campCF1Store[0]->extra, 3);
    EXPECT_EQ(level->cannonCF1Store[0]->ball, 1);
}

TEST_F(Records, CannonAndGatePositionsLoseTheirFractionBaseAndCampPositionsKeepIt) {
    EXPECT_DOUBLE_EQ(level->baseCF1Store[0]->x, 12.75);
    EXPECT_DOUBLE_EQ(level->baseCF1Store[0]->y, 200.5);
    EXPECT_DOUBLE_EQ(level->campCF1Store[0]->x, 10.5);
    EXPECT_DOUBLE_EQ(level->campCF1Store[0]->y, 20.25);
    EXPECT_DOUBLE_EQ(level->cannonCF1Store[0]->x, 12);
    EXPECT_DOUBLE_EQ(level->cannonCF1Store[0]->y, 300);
    EXPECT_DOUBLE_EQ(level->gateCF1Store[0]->x, 33);
    // The fraction is cut toward zero: -44.1 becomes -44, where rounding down would give -45.
    EXPECT_DOUBLE_EQ(level->gateCF1Store[0]->y, -44);
}

TEST_F(Records, EachPlacementMakesAFreshHarborRecordFromItsTypeAndItself) {
    const auto& placement = *level->baseCF1Store[0];
    auto a = placement.baseVO();
    auto b = placement.baseVO();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Changing one record and reading the other shows that the two share no state, so one harbor
    // in battle cannot alter another made from the same placement.
    a->side = -1;
    EXPECT_EQ(b->side, 1);
    // The base scales its health itself when it is built; the record keeps the type's hp.
    EXPECT_EQ(b->hp, 100);
    EXPECT_DOUBLE_EQ(b->scale, 1.5);
    EXPECT_EQ(b->name, "hamlet");
    EXPECT_EQ(b->maxNum, 10);
    EXPECT_EQ(b->interval, 2600);
    EXPECT_EQ(b->des, "bd");
    EXPECT_EQ(b->enemey, 3);
    EXPECT_DOUBLE_EQ(b->x, 12.75);

    auto camp = level->campCF1Store[0]->campVO();
    ASSERT_TRUE(camp);
    EXPECT_EQ(camp->cfID, 1);
    EXPECT_EQ(camp->hp, 80);
    EXPECT_EQ(camp->interval, 800);
    EXPECT_EQ(camp->extra, 3);
    EXPECT_EQ(camp->side, 0);

    auto cannon = level->cannonCF1Store[0]->cannonVO();
    ASSERT_TRUE(cannon);
    EXPECT_EQ(cannon->radius, 120);
    EXPECT_EQ(cannon->interval, 1100);
    EXPECT_EQ(cannon->ball, 1);
    EXPECT_EQ(cannon->side, -1);
    EXPECT_EQ(cannon->name, "spire");

    auto gate = level->gateCF1Store[0]->gateVO();
    ASSERT_TRUE(gate);
    // The rate is a whole number in the record, so the 2.7 from the catalogue arrives as 2.
    EXPECT_EQ(gate->rate, 2);
    EXPECT_EQ(gate->hp, 60);
    EXPECT_DOUBLE_EQ(gate->x, 33);
}

TEST_F(Records, APlacementOfAMissingTypeMakesNoHarborRecord) {
    // The placement itself stays in the level's list with a null type pointer, and asking it for a
    // record gives null. Callers have to test the result before using it.
    EXPECT_EQ(level->baseCF1Store[1]->baseCF0VO, nullptr);
    EXPECT_EQ(level->baseCF1Store[1]->baseVO(), nullptr);
    EXPECT_EQ(level->cannonCF1Store[1]->cannonVO(), nullptr);
    EXPECT_EQ(level->campCF1Store[1]->campVO(), nullptr);
    EXPECT_EQ(level->gateCF1Store[1]->gateVO(), nullptr);
}

TEST_F(Records, ResetDataAndUpdateGiveTheSavedShape) {
    // The fields are set away from their defaults first, so that the reset has something to undo.
    level->win = true;
    level->open = true;
    level->stars = 3;
    level->score = 250;
    level->kill = 12;
    level->reset();
    EXPECT_EQ(level->score, 250) << "reset leaves the score";
    // The comparison covers the whole object, so an extra key such as score would fail it just as
    // a missing one would.
    const nlohmann::json expected = {{"id", 5},   {"win", false}, {"winTime", 0}, {"open", false}, {"hardness", 0},
                                     {"kill", 0}, {"loss", 0},    {"time", 0},    {"stars", 0}};
    EXPECT_EQ(level->data(), expected);

    // An update is not a merge: a key missing from the saved object loads as 0 or false. Here kill
    // falls from 9 to 0 and hardness from 2 to 0, although the object mentions neither.
    level->kill = 9;
    level->hardness = 2;
    level->update({{"open", true}});
    EXPECT_TRUE(level->open);
    EXPECT_EQ(level->kill, 0);
    EXPECT_EQ(level->hardness, 0);
    EXPECT_FALSE(level->win);

    level->update({{"id", 99}, {"win", true}, {"winTime", 7}, {"open", true}, {"hardness", 1}, {"kill", 30},
                   {"loss", 4}, {"time", 90}, {"stars", 2}, {"score", 1234}});
    EXPECT_EQ(level->id, 5) << "the saved id is not read";
    EXPECT_EQ(level->score, 250) << "the score is not saved";
    const nlohmann::json back = {{"id", 5},   {"win", true}, {"winTime", 7}, {"open", true}, {"hardness", 1},
                                 {"kill", 30}, {"loss", 4},  {"time", 90},   {"stars", 2}};
    EXPECT_EQ(level->data(), back);
    EXPECT_EQ(level->baseCF1Store.size(), 2u) << "placements are untouched";
}

TEST_F(Records, UpdateToleratesOddSavedValues) {
    // A null value is handled like an empty object, so the level ends up closed and does not
    // throw.
    level->update(nlohmann::json(nullptr));
    EXPECT_EQ(level->data()["open"], false);
    // A flag accepts a number, and 1 reads as true. A number is cut, 2.9 to 2, but text is not
    // converted, so "12" gives 0 and "yes" gives false.
    level->update({{"open", 1}, {"stars", 2.9}, {"kill", "12"}, {"win", "yes"}});
    EXPECT_TRUE(level->open);
    EXPECT_EQ(level->stars, 2);
    EXPECT_EQ(level->kill, 0);
    EXPECT_FALSE(level->win);
}

TEST_F(Records, EveryLevelRecordTakesANumberFromTheSharedCounter) {
    // The counter is shared by the whole process, so the test compares with its current value and
    // not with a fixed one. A level read from XML then replaces its number with the id attribute,
    // as the 5 above shows.
    const int32_t before = Application::BID;
    ScenarioVO a;
    ScenarioVO b;
    EXPECT_EQ(a.id, before);
    EXPECT_EQ(b.id, before + 1);
    EXPECT_EQ(Application::BID, before + 2);
}

TEST_F(Records, ASoldierRecordAddsThePlayersBonusesOnEitherSide) {
    PlayerBonuses restore;
    // With these bonuses soldier 3 gets attack 8 + 2 = 10, health 44 + 5 = 49 and speed 2.1 + 1 =
    // 3.1.
    PlayerData::ins().attack = 2;
    PlayerData::ins().health = 5;
    PlayerData::ins().speed = 1;
    SoldierVO vo;
    vo.reset(3);
    EXPECT_EQ(vo.cfID, 3);
    EXPECT_EQ(vo.name, "knight");
    EXPECT_EQ(vo.attack, 10);
    EXPECT_EQ(vo.hp, 49);
    EXPECT_DOUBLE_EQ(vo.speed, 3.1);
    EXPECT_EQ(vo.interval, 900);
    EXPECT_EQ(vo.des, "s3");
    // The second reset starts again from the type: attack is 5 + 2 = 7, with nothing left from the
    // earlier 10.
    vo.reset(0);
    EXPECT_EQ(vo.cfID, 0);
    EXPECT_EQ(vo.attack, 7);
    EXPECT_EQ(vo.interval, 1000);
}

TEST_F(Records, UnitRecordsResetFromTheirTypes) {
    BallVO ball;
    EXPECT_EQ(ball.name, "aaa");
    ball.reset(1);
    EXPECT_EQ(ball.cfID, 1);
    EXPECT_EQ(ball.name, "fire");
    EXPECT_EQ(ball.attack, 20);
    EXPECT_EQ(ball.speed, 8);
    EXPECT_EQ(ball.hit, 7);
    // The id asked for is kept even though no such type exists, while the attack of 20 from ball 1
    // is cleared.
    ball.reset(42);
    EXPECT_EQ(ball.cfID, 42);
    EXPECT_EQ(ball.attack, 0) << "a missing type leaves nothing of the previous one";

    EffectVO effect;
    effect.reset(7);
    EXPECT_EQ(effect.cfID, 7);
    EXPECT_EQ(effect.name, "fire burst");
    EXPECT_EQ(effect.des, "boom");

    SpellVO spell;
    // The casts are set before the reset to show that they belong to the level in play and not to
    // the spell's type.
    spell.counts = 3;
    spell.reset(2);
    EXPECT_EQ(spell.id, 2);
    EXPECT_EQ(spell.attack(), 40);
    EXPECT_EQ(spell.hit(), 10);
    EXPECT_EQ(spell.hit_cfg, 10);
    EXPECT_EQ(spell.des, "meteor");
    EXPECT_EQ(spell.counts, 3) << "reset leaves the casts alone";
    // The setters write the _cfg fields, the same ones reset fills from the catalogue.
    spell.setAttack(5);
    EXPECT_EQ(spell.attack_cfg, 5);
    spell.setDuration(3000);
    EXPECT_EQ(spell.duration_cfg, 3000);
}

} // namespace
} // namespace velmora::test
