/*
 * Checks the configuration stores against small hand-written documents, so that edge cases can be
 * set up which the game's own document does not have. The fixture tests parse a text and then read
 * the singleton stores or the fixture's list of levels, covering lookups, fallback values, section
 * order, absent parts and runtime copies. They count exact sizes and so depend on the stores being
 * empty at the start of each test. The last test needs no document and checks that each store
 * refuses a second instance.
 */
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "ConfigFixture.hpp"
#include "platform/random/Random.hpp"

namespace velmora::test {
namespace {

// A complete small document whose sections come in an unusual order: the levels before the
// catalogues that their placements name.
const char* const kSmallDocument = R"(<root>
  <scenarios>
    <scenario id="0" name="L0" first="5000" interval="7000" spell0="1" spell1="2" spell2="3" spell3="4" des="d0">
      <base><item cfID="1" x="100.5" y="200" friend="0" enemey="1" scale="1.5" side="1"/></base>
      <cannon><item cfID="0" side="-1" x="12.75" y="300.9" ball="2"/></cannon>
    </scenario>
    <scenario id="1" name="L1" first="4000" interval="6000">
      <base><item cfID="0" x="50" y="60" side="-1"/><item cfID="9" x="1" y="2" side="0"/></base>
      <camp><item cfID="0" side="0" x="10.5" y="20.25" extra="3"/></camp>
      <gate><item cfID="0" side="1" x="33.9" y="44.1"/></gate>
    </scenario>
  </scenarios>
  <effects><effect id="4" name="up" des="burst"/><effect id="5" name="gate" des="jump"/></effects>
  <elements>
    <soldiers>
      <soldier id="0" name="first" hp="20" attack="4" interval="1000" death="4" speed="1.5" des="a"/>
      <soldier id="0" name="second" hp="99" attack="9" interval="10" death="5" speed="9" des="b"/>
      <soldier id="3" name="nospeed" hp="abc" attack="8" interval="900" death="4" des="c"/>
    </soldiers>
    <bases><base id="0" name="small" hp="60" maxNum="10" interval="2600" des="s"/>
           <base id="1" name="big" hp="100" maxNum="15" interval="2000" des="b"/></bases>
    <camps><camp id="0" name="camp" hp="50" interval="1000" des="c"/></camps>
    <cannons><cannon id="0" name="gun" hp="70" interval="1400" radius="110" des="g"/></cannons>
    <gates><gate id="0" name="gate" hp="50" rate="2.9" des="g"/></gates>
    <balls><ball id="2" name="spark" attack="12" speed="12" hit="4" des="s"/></balls>
    <spells><spell id="0" attack="8" duration="6000" hit="5" des="ring"/></spells>
  </elements>
  <goods><item id="0" title="SHIELD" price="8" time="15000" des="x" effect="100"/>
         <item id="7" title="SPEED" price="10" time="15000" des="y" effect="600"/></goods>
  <medals><medal id="0" type="0" title="T0" des="D0"/><medal id="1" type="1" title="T1" des="D1"/></medals>
  <warnning><item id="100" des="coins"/><item id="200" des=""/></warnning>
  <dialog><item>plain line</item><item>a <b>bold</b> and <font color="#FF9A5C">red</font> word</item></dialog>
  <helps><help id="0" des="h0"/><help id="1" des="h1"/></helps>
</root>)";

using CatalogueStores = ConfigFixture;

TEST_F(CatalogueStores, LookupsReturnTheFirstMatchOrNothing) {
    parse(kSmallDocument);
    // The document holds two soldiers with id 0. The one written first wins, and the later one
    // stays in the store but cannot be reached by id.
    auto soldier = SoldierData::ins().getSoldierCFVO(0);
    ASSERT_TRUE(soldier);
    EXPECT_EQ(soldier->name, "first");
    // Ids 0 and 3 exist but not 1. A gap gives null rather than a neighbouring record, so callers
    // have to check the result.
    EXPECT_EQ(SoldierData::ins().getSoldierCFVO(1), nullptr);
    EXPECT_EQ(GoodsData::ins().getGoodsCFVOByID(8), nullptr);
    ASSERT_TRUE(GoodsData::ins().getGoodsCFVOByID(7));
    EXPECT_EQ(GoodsData::ins().getGoodsCFVOByID(7)->title, "SPEED");
    EXPECT_EQ(WarnningData::ins().getWarnningVO(200)->des, "");
    EXPECT_EQ(WarnningData::ins().getWarnningVO(1), nullptr);
    EXPECT_EQ(HelpData::ins().getHelpVO(1)->des, "h1");
    EXPECT_EQ(BallData::ins().getBallCFVO(2)->hit, 4);
    EXPECT_EQ(SpellData::ins().getSpellVO(0)->duration(), 6000);
    EXPECT_EQ(EffectData::ins().getEffectCFVO(5)->name, "gate");
    EXPECT_EQ(MedalData::ins().getMedal(1)->title, "T1");
}

TEST_F(CatalogueStores, MissingOrMalformedAttributesTakeTheirConversionsValue) {
    parse(kSmallDocument);
    auto soldier = SoldierData::ins().getSoldierCFVO(3);
    ASSERT_TRUE(soldier);
    // This soldier has no speed attribute and the letters abc for hp; both become 0 without an
    // error. The rest of the record is unharmed, as the attack of 8 shows.
    EXPECT_EQ(soldier->speed, 0);
    EXPECT_EQ(soldier->hp, 0);
    EXPECT_EQ(soldier->attack, 8);
    // A building's attack has no attribute; a gate's rate goes through the integer conversion.
    EXPECT_EQ(BaseData::ins().getBaseCF0VO(0)->attack, 0);
    // The document says 2.9, and the integer conversion cuts the fraction off instead of rounding
    // to 3.
    EXPECT_EQ(GateData::ins().getGateCF0VO(0)->rate, 2);
    // A scenario without spell attributes still has four allowances, all 0.
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[1]->spellCounts, (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(levels[0]->spellCounts, (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST_F(CatalogueStores, FillingTwiceAppendsCopiesAndLookupsStillFindTheFirst) {
    auto doc = document(kSmallDocument);
    const pugi::xml_node soldiers = doc->child("root").child("elements").child("soldiers");
    // The store is filled directly from its section, without the parser, so that the same section
    // can be read twice. Three soldiers read twice make six records.
    SoldierData::ins().saveInSoldierStore(soldiers);
    auto first = SoldierData::ins().getSoldierCFVO(3);
    SoldierData::ins().saveInSoldierStore(soldiers);
    EXPECT_EQ(SoldierData::ins().soldierCFStore.size(), 6u);
    // Pointers are compared and not contents, because the two copies of soldier 3 hold the same
    // values and only their address tells them apart.
    EXPECT_EQ(SoldierData::ins().getSoldierCFVO(3), first);
}

TEST_F(CatalogueStores, LevelsAreReadAfterEveryCatalogueWhateverTheSectionOrder) {
    parse(kSmallDocument);
    // The fixture noted these sizes when the levels were read. They are the full counts, the
    // doubled soldier id included, although the scenarios stand first in the document.
    EXPECT_EQ(soldiersWhenLevelsRead, 3u);
    EXPECT_EQ(basesWhenLevelsRead, 2u);
    EXPECT_EQ(effectsWhenLevelsRead, 2u);
    ASSERT_EQ(levels.size(), 2u);
    // This placement has cfID 1 and must point to the base named big. The link is made while the
    // level is read, so with the catalogues still empty at that moment it would be null.
    const auto& base = levels[0]->baseCF1Store.at(0);
    ASSERT_TRUE(base->baseCF0VO);
    EXPECT_EQ(base->baseCF0VO->name, "big");
    ASSERT_TRUE(levels[0]->cannonCF1Store.at(0)->cannonCF0VO);
    ASSERT_TRUE(levels[1]->campCF1Store.at(0)->campCF0VO);
    ASSERT_TRUE(levels[1]->gateCF1Store.at(0)->gateCF0VO);
    // The placement naming base type 9 found nothing.
    EXPECT_EQ(levels[1]->baseCF1Store.at(1)->baseCF0VO, nullptr);
}

TEST_F(CatalogueStores, MissingOptionalListsAndSectionsAreEmpty) {
    parse(R"(<root>
      <elements><bases><base id="0" name="b" hp="60" maxNum="10" interval="2000"/></bases></elements>
      <scenarios><scenario id="0"><base><item cfID="0" x="1" y="2" side="1"/></base></scenario>
                 <scenario id="1"/></scenarios>
    </root>)");
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_TRUE(levels[0]->campCF1Store.empty());
    EXPECT_TRUE(levels[0]->cannonCF1Store.empty());
    EXPECT_TRUE(levels[0]->gateCF1Store.empty());
    // The level's other lists are empty while its one base is still read, so an absent list does
    // not affect the ones that are there.
    EXPECT_EQ(levels[0]->baseCF1Store.size(), 1u);
    // Even the required base list, when absent, leaves an empty list rather than a failure.
    EXPECT_TRUE(levels[1]->baseCF1Store.empty());
    EXPECT_TRUE(HelpData::ins().helpStore.empty());
    EXPECT_TRUE(EffectData::ins().effectCFStore.empty());
    EXPECT_TRUE(SoldierData::ins().soldierCFStore.empty());
    // With no lines to draw from, the result is an empty text and not a failed draw from an empty
    // list.
    EXPECT_EQ(DialogData::ins().randomDialog(), "");
}

TEST_F(CatalogueStores, OnlyTheFirstSectionOfANameIsRead) {
    parse(R"(<root><helps><help id="0" des="first"/></helps><helps><help id="1" des="second"/></helps></root>)");
    // A second section of the same name is passed over without an error, so all entries of a kind
    // have to stand in one section.
    ASSERT_EQ(HelpData::ins().helpStore.size(), 1u);
    EXPECT_EQ(HelpData::ins().helpStore[0]->des, "first");
}

TEST_F(CatalogueStores, TheParserKeepsTheDocument) {
    auto doc = document(kSmallDocument);
    ResData::ins().parseGlobalXML(doc);
    // Shared pointers compare by address, so this proves that the very same document object is
    // kept and not a copy of it.
    EXPECT_EQ(Application::CONFIG, doc);
}

TEST_F(CatalogueStores, GoodsAndMedalsGetTheirRuntimeCopies) {
    parse(kSmallDocument);
    const auto& store = PlayerData::ins().store;
    ASSERT_EQ(store.size(), 2u);
    EXPECT_EQ(store[0]->cfID, 0);
    // The document has items 0 and 7 only, so here the position in the store is not the id. That
    // they match in the built-in document comes from its ids having no gaps.
    EXPECT_EQ(store[1]->cfID, 7);
    EXPECT_EQ(store[1]->effect, 600);
    EXPECT_NE(store[0].get(), nullptr);
    const auto& medals = MedalData::ins().medalStore;
    ASSERT_EQ(medals.size(), 2u);
    EXPECT_EQ(medals[1]->cfID, 1);
    EXPECT_EQ(medals[1]->type, 1);
    EXPECT_EQ(medals[1]->des, "D1");
    EXPECT_EQ(medals[1]->name, "");
    EXPECT_FALSE(medals[0]->open);
}

TEST_F(CatalogueStores, BubbleLinesKeepTheirMarkup) {
    parse(kSmallDocument);
    // Elements inside an item come back as text, with their tags and quoted attributes, instead of
    // being reduced to the words between them.
    EXPECT_EQ(DialogData::ins().dialogStore,
              (std::vector<std::string>{"plain line", "a <b>bold</b> and <font color=\"#FF9A5C\">red</font> word"}));
    // Every draw is one of the lines, and with enough draws both come up.
    std::set<std::string> drawn;
    // If both lines are equally likely, 50 draws miss one of them with a chance of 2 in 2^50, so
    // chance will not make this test fail in practice.
    for (int i = 0; i < 50; ++i) drawn.insert(DialogData::ins().randomDialog());
    EXPECT_EQ(drawn.size(), 2u);
}

TEST_F(CatalogueStores, SpellRecordsStartWithoutCastsAndRecordTheirConfiguration) {
    parse(kSmallDocument);
    auto spell = SpellData::ins().getSpellVO(0);
    // The record itself starts with no casts. How many a level allows is kept in that level's
    // spellCounts.
    EXPECT_EQ(spell->counts, 0);
    EXPECT_EQ(spell->attack_cfg, 8);
    EXPECT_EQ(spell->duration_cfg, 6000);
    EXPECT_EQ(spell->hit_cfg, 5);
}

// The construction is wrapped in a function so that it runs inside the try block and not while the
// table is being built.
struct SecondInstance {
    std::string message;
    std::function<void()> construct;
};

TEST(CatalogueSingletons, ASecondInstanceFailsWithTheStoresOwnMessage) {
    // ins() first: it never fails, and afterwards any construction is a second one.
    ResData::ins(); HelpData::ins(); DialogData::ins(); WarnningData::ins(); SoldierData::ins();
    // Calling ins() on a store that already exists changes nothing here, so the test gives the
    // same result alone or after the others.
    BaseData::ins(); CampData::ins(); CannonData::ins(); GateData::ins(); BallData::ins();
    SpellData::ins(); GoodsData::ins(); EffectData::ins(); MedalData::ins(); PlayerData::ins();
    // The expected messages do not always follow the class name: ResData reports MainModel and
    // CampData reports CampCF. They are compared in full, so a change of wording has to be made in
    // both places.
    const SecondInstance cases[] = {
        {"MainModel has already existed", [] { ResData r; }},
        {"HelpData has already existed", [] { HelpData r; }},
        {"DialogData has already existed", [] { DialogData r; }},
        {"WarnningData has already existed", [] { WarnningData r; }},
        {"SoldierData has already existed", [] { SoldierData r; }},
        {"BaseData has already existed", [] { BaseData r; }},
        {"CampCF has already existed", [] { CampData r; }},
        {"CannonCF has already existed", [] { CannonData r; }},
        {"GateCF has already existed", [] { GateData r; }},
        {"BallData has already existed", [] { BallData r; }},
        {"SpellData has already existed", [] { SpellData r; }},
        {"GoodsCF has already existed", [] { GoodsData r; }},
        {"EffectCF has already existed", [] { EffectData r; }},
        {"MedalData has already existed", [] { MedalData r; }},
        {"PlayerModel has already existed", [] { PlayerData r; }},
    };
    for (const auto& c : cases) {
        try {
            // If the constructor returns, the failure is recorded without stopping, and the
            // remaining stores are still tried. An exception not derived from logic_error is not
            // caught here and ends the test as a failure.
            c.construct();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

} // namespace
} // namespace velmora::test
