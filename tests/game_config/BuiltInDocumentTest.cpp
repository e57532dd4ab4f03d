/*
 * Reads the game's built-in configuration and checks it as data: sections, texts, catalogues and
 * the 27 levels. The fixture parses the document into the singleton stores, and its tests then
 * read those stores, the document tree or levels. The level tests turn a level's four building
 * lists into one with placementsOf, so that place, owner and kind are compared the same way for
 * all. Many rules tie two parts of the data together, such as a level's text and its field, so a
 * change to one may call for a change to the other.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConfigFixture.hpp"
#include "modules/core/res/GlobalXML.hpp"

namespace velmora::test {
namespace {

// The built-in document, parsed once per test into empty stores.
class BuiltInDocument : public ConfigFixture {
protected:
    // This override hides the base version, which therefore has to be called by hand, before the
    // parse. If the root is missing, the ASSERT ends SetUp with a fatal failure and Google Test
    // skips the test body, so no test reads stores that were never filled.
    void SetUp() override {
        ConfigFixture::SetUp();
        doc = GlobalXML::parse();
        ASSERT_TRUE(doc->child("root")) << "global.xml has no root";
        ResData::ins().parseGlobalXML(doc);
    }
    std::shared_ptr<pugi::xml_document> doc;
};

// A harbor's look around its position: the art (about 100 by 100, standing on the position,
// with its soldiers just below it) and the health bar and count that some kinds raise higher
// or push further right.
struct Extent {
    // Offsets in pixels from the position, with y growing downwards. With these defaults a
    // building may stand at x 50 to 750 and y 150 to 485 on the field below.
    double left = -50, right = 50, top = -100, bottom = 35;
};

// Starts from the defaults and changes only the sides that reach further; gates and plain bases
// keep them as they are. A base of type 2 reaches 110 right and 125 up, so it needs x of at most
// 690 and y of at least 175.
Extent extentOf(const std::string& kind, int32_t type) {
    Extent e;
    if (kind == "base" && type == 1) { e.right = 95; e.top = -105; }
    if (kind == "base" && type == 2) { e.right = 110; e.top = -125; }
    if (kind == "camp") e.right = 65;
    if (kind == "cannon" && type == 3) e.top = -115;
    return e;
}

// The stage is 800 by 600; the top bar takes the top 50 pixels, the war bar all below 520.
constexpr double kFieldLeft = 0, kFieldRight = 800, kFieldTop = 50, kFieldBottom = 520;

// One building as the checks need it, whichever store it came from. side is 1 for the player, -1
// for the opponent and 0 for nobody. type is the cfID, which is counted separately within each
// kind, so it means something only together with kind.
struct Placed {
    std::string kind;
    int32_t type;
    double x, y;
    int32_t side;
};

// Copies the four lists into one, bases first. A fifth kind of building would have to be added
// here, or the checks of place, overlap, likeness and text would pass it by.
std::vector<Placed> placementsOf(const ScenarioVO& s) {
    std::vector<Placed> all;
    for (const auto& p : s.baseCF1Store) all.push_back({"base", p->cfID(), p->x, p->y, p->side});
    for (const auto& p : s.campCF1Store) all.push_back({"camp", p->cfID(), p->x, p->y, p->side});
    for (const auto& p : s.cannonCF1Store) all.push_back({"cannon", p->cfID(), p->x, p->y, p->side});
    for (const auto& p : s.gateCF1Store) all.push_back({"gate", p->cfID(), p->x, p->y, p->side});
    return all;
}

TEST_F(BuiltInDocument, BeginsWithTheFixedSectionsInOrder) {
    std::vector<std::string> names;
    // Comments and other nodes are children too, so only elements count towards the order.
    for (const pugi::xml_node& c : doc->child("root").children())
        if (c.type() == pugi::node_element) names.push_back(c.name());
    ASSERT_GE(names.size(), 5u);
    // The size check above keeps begin() + 5 within the vector. Only these five have fixed places;
    // the sections looked up next may stand in any order.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
              (std::vector<std::string>{"cfg", "res", "warnning", "goods", "medals"}));
    for (const char* required : {"helps", "dialog", "elements", "effects", "scenarios"})
        EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;
    std::vector<std::string> urls;
    for (const pugi::xml_node& item : doc->child("root").child("res").children("item"))
        urls.push_back(item.attribute("url").value());
    ASSERT_EQ(urls.size(), 4u);
    const char* bases[] = {"sysui", "core", "field", "music"};
    for (size_t i = 0; i < 4; ++i) EXPECT_NE(urls[i].find(bases[i]), std::string::npos) << urls[i];
}

TEST_F(BuiltInDocument, HoldsTheSixWarnings) {
    const auto& w = WarnningData::ins().warnningStore;
    ASSERT_EQ(w.size(), 6u);
    // The ids have gaps, so a warning's index is not its id: id 100 sits at index 2.
    const int32_t ids[] = {0, 1, 100, 101, 200, 10000};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(w[i]->id, ids[i]);
    // 0: the login to the online game services failed; 1: the player has not logged in yet.
    EXPECT_NE(w[0]->des.find("game services"), std::string::npos);
    EXPECT_NE(w[0]->des.find("failed"), std::string::npos);
    EXPECT_NE(w[1]->des.find("not logged in"), std::string::npos);
    // The first two may be reworded around the phrases looked for; from here on the texts must
    // agree to the letter.
    EXPECT_EQ(w[2]->des, "You are out of coins, please get some coins first.");
    EXPECT_EQ(w[3]->des, "You inventry is full now, there is no room for more props.");
    EXPECT_EQ(w[4]->des, "");
    EXPECT_EQ(w[5]->des, "Something is wrong with your logic, check out the debug panel" + std::string(24, '!'));
}

TEST_F(BuiltInDocument, HoldsTheEightGoods) {
    struct Row { int32_t id; const char* title; int32_t price, time, effect; const char* des; };
    // The texts are compared character by character, so the spelling and even the space at the end
    // of the SHIELD text have to agree with the document.
    const Row rows[] = {
        {0, "SHIELD", 8, 15000, 100, "A shield will protect the blue spirits on one of your land for 15s. "},
        {1, "SUPER SHIELD", 16, 30000, 100, "A shield will protect all the blue spirits light on your lands for 15s."},
        {2, "CHAOS", 15, 15000, 200, "Stop one land of your oppsite side to give birth to fire spirits for 15s."},
        {3, "PLAGUE", 20, 15000, 200, "Stop all the lands of your oppsite side to give birth to blue spirits for 15s."},
        {4, "BREED POTION", 15, 15000, -1, "Speed up the breeding process by redusing half of the original time for 15s."},
        {5, "KIll POTION", 15, 15000, 400, "Kill all the blue spirits"},
        {6, "ATTACK POTION", 15, 15000, 500, "Double the attack of your blue spirits on your land for 15s."},
        {7, "SPEED POTION", 10, 15000, 600, "Double the speed of your blue spirits on your land for 15s"},
    };
    const auto& goods = GoodsData::ins().goodsCFStore;
    ASSERT_EQ(goods.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(goods[i]->id, rows[i].id);
        EXPECT_EQ(goods[i]->title, rows[i].title);
        EXPECT_EQ(goods[i]->price, rows[i].price);
        EXPECT_EQ(goods[i]->time, rows[i].time);
        EXPECT_EQ(goods[i]->effect, rows[i].effect);
        EXPECT_EQ(goods[i]->des, rows[i].des);
    }
    // The player's store is filled by the same parse, and its entry i must refer to good i.
    const auto& store = PlayerData::ins().store;
    ASSERT_EQ(store.size(), 8u);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(store[i]->cfID, static_cast<int32_t>(i));
}

TEST_F(BuiltInDocument, HoldsTheMedalsWithGaplessIds) {
    struct Row { int32_t type; const char* title; const char* des; };
    // The document's medal texts say only what is true of the medal: awarding grants no
    // experience, and the level medals open at the levels the award rules give (10 to 18).
    const Row rows[] = {
        {0, "WIN FIRST BATTLE", "Howdy! You just finished your first fight."},
        {0, "WIN TENTH BATTLE", "You have already won your tenth battles."},
        {0, "WIN TWENTYTH BATTLE", "You have already won you twentyth battles."},
        {0, "WIN IN 240s", "You just won a battle in 240s, you have done very well."},
        {0, "WIN IN 120s", "You just won a battle in 120s, you have done a wondfull job."},
        {0, "WIN IN 60", "You just won a battle in 60s, you have been titled as 'FastKiller'."},
        {0, "KILL 80 ENEMEISE", "You just killed 80 enemeise in a battle , you have done very well."},
        {0, "KILL 120 ENEMEISE", "You just killed 120 enemeise in a battle , you have done very well."},
        {0, "KILL 160 ENEMEISE", "You just killed 160 enemeise in a battle , you have done very well."},
        {0, "WIN 3 BATTLES IN A ROW", "You just have won 3 battles in a row."},
        {0, "WIN 6 BATTLES IN A ROW", "You just have won 6 battles in a row."},
        {0, "WIN 9 BATTLES IN A ROW", "You just have won 9 battles in a row."},
        {1, "LEVEL 10", "You have already reached level 10."},
        {1, "LEVEL 11", "You have already reached level 11."},
        {1, "LEVEL 12", "You have already reached level 12."},
        {1, "LEVEL 13", "You have already reached level 13."},
        {1, "LEVEL 14", "You have already reached level 14."},
        {1, "LEVEL 15", "You have already reached level 15."},
        {1, "LEVEL 16", "You have already reached level 16."},
        {1, "LEVEL 17", "You have already reached level 17."},
        {1, "LEVEL 18", "You have already reached level 18."},
    };
    // The two stores run in parallel: cf holds what a medal is, vo whether it is open. A lookup in
    // medalStore by cfID works only if id, cfID and index agree, so a gap or a swap in the
    // document would reach the wrong medal.
    const auto& cf = MedalData::ins().medalCFStore;
    const auto& vo = MedalData::ins().medalStore;
    // Medals beyond the table are allowed; they meet only the general rules of the first loop,
    // while the first 21 are also checked word for word.
    ASSERT_GE(cf.size(), 21u);
    ASSERT_EQ(vo.size(), cf.size());
    for (size_t i = 0; i < cf.size(); ++i) {
        EXPECT_EQ(cf[i]->id, static_cast<int32_t>(i)) << "medalStore is indexed by cfID";
        EXPECT_EQ(vo[i]->cfID, cf[i]->id);
        EXPECT_FALSE(vo[i]->open);
        EXPECT_TRUE(cf[i]->type == 0 || cf[i]->type == 1);
        EXPECT_FALSE(cf[i]->title.empty());
        EXPECT_FALSE(cf[i]->des.empty());
    }
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(cf[i]->type, rows[i].type) << i;
        EXPECT_EQ(cf[i]->title, rows[i].title) << i;
        if (rows[i].des) {
            EXPECT_EQ(cf[i]->des, rows[i].des) << i;
        }
    }
}

TEST_F(BuiltInDocument, HelpPagesFillTwoScreensAndBubblesHaveRichLines) {
    const auto& help = HelpData::ins().helpStore;
    ASSERT_GE(help.size(), 7u) << "the help screen shows six a page; it needs a second page";
    ASSERT_LE(help.size(), 10u) << "help pictures exist for ids 0 to 9";
    for (size_t i = 0; i < help.size(); ++i) {
        EXPECT_EQ(help[i]->id, static_cast<int32_t>(i));
        EXPECT_FALSE(help[i]->des.empty());
    }
    const auto& lines = DialogData::ins().dialogStore;
    ASSERT_GE(lines.size(), 20u);
    int rich = 0;
    for (const std::string& l : lines) {
        EXPECT_FALSE(l.empty());
        if (l.find("<b>") != std::string::npos || l.find("<font color=") != std::string::npos) ++rich;
    }
    EXPECT_GE(rich, 3);
}

// A bubble line is drawn for any harbor of any side (or of nobody) on any level, so none may
// name a side, a unit or a kind of building, which would put the wrong words in some mouth.
TEST_F(BuiltInDocument, BubbleLinesSuitAnyHarborOfAnySideOnAnyLevel) {
    // Words are compared whole, so plural forms such as flames and towers need entries of their
    // own.
    std::set<std::string> tied = {"blue", "fire", "flame", "flames", "ember", "embers", "red", "orange",
                                  "grey", "player", "enemy", "lords", "camp", "gate", "tower", "towers", "cannon",
                                  "base", "castle", "spire", "cauldron", "knight"};
    // Splits a text into lower-case words and drops the markup. inTag is set before the letter
    // test and cleared after it, so neither the brackets nor the tag's own letters get into a
    // word, and a tag also ends the word before it. "Hold on, don't run" gives hold, on, don, t
    // and run. The space added to the text ends the last word, which would otherwise never be
    // pushed.
    auto words = [](const std::string& text) {
        std::vector<std::string> out;
        std::string word;
        bool inTag = false;
        for (const char c : text + " ") {
            if (c == '<') inTag = true;
            // isalpha and tolower need the value of an unsigned char; a plain char outside ASCII
            // may be negative, which they do not allow.
            if (!inTag && std::isalpha(static_cast<unsigned char>(c))) {
                word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            } else if (!word.empty()) {
                out.push_back(word);
                word.clear();
            }
            if (c == '>') inTag = false;
        }
        return out;
    };
    // Every word of the names of the soldiers and buildings is tied to some of them.
    auto tie = [&](const std::string& name) {
        // Words of up to three letters are left out, or a name with "of" or "the" in it would
        // forbid ordinary lines.
        for (const auto& w : words(name))
            if (w.size() > 3) tied.insert(w);
    };
    for (const auto& t : SoldierData::ins().soldierCFStore) tie(t->name);
    for (const auto& t : BaseData::ins().baseCF0Store) tie(t->name);
    for (const auto& t : CampData::ins().campCF0Store) tie(t->name);
    for (const auto& t : CannonData::ins().cannonCF0Store) tie(t->name);
    for (const auto& t : GateData::ins().gateCF0Store) tie(t->name);
    // Neither word is in the list above, so finding both shows that names were added. With empty
    // catalogues the loop below would pass after checking less.
    ASSERT_TRUE(tied.count("hall") && tied.count("watchtower")) << "the catalogue's names were read";
    for (const std::string& line : DialogData::ins().dialogStore)
        for (const auto& w : words(line)) EXPECT_FALSE(tied.count(w)) << "\"" << line << "\" names \"" << w << "\"";
}

TEST_F(BuiltInDocument, DefinesEveryUnitAndBuildingTypeTheGameNeeds) {
    // Each id is looked up by itself, so a hole in the numbering is found as well, which a count
    // of entries would miss.
    for (int32_t t = 0; t <= 3; ++t) EXPECT_TRUE(SoldierData::ins().getSoldierCFVO(t)) << "soldier " << t;
    for (int32_t t = 0; t <= 2; ++t) EXPECT_TRUE(BaseData::ins().getBaseCF0VO(t)) << "base " << t;
    for (int32_t t = 0; t <= 1; ++t) EXPECT_TRUE(CampData::ins().getCampCF0VO(t)) << "camp " << t;
    for (int32_t t = 0; t <= 3; ++t) EXPECT_TRUE(CannonData::ins().getCannonCF0VO(t)) << "cannon " << t;
    for (int32_t t = 0; t <= 1; ++t) EXPECT_TRUE(GateData::ins().getGateCF0VO(t)) << "gate " << t;
    for (int32_t t = 0; t <= 3; ++t) EXPECT_TRUE(BallData::ins().getBallCFVO(t)) << "ball " << t;

    // The upgraded soldier is the strong one.
    const auto s0 = SoldierData::ins().getSoldierCFVO(0), s3 = SoldierData::ins().getSoldierCFVO(3);
    EXPECT_GT(s3->hp, s0->hp);
    EXPECT_GT(s3->attack, s0->attack);
    // These loops run over whole catalogues, so a type added later has to meet the limits too. An
    // attack of 2 is the least that still takes off a whole point, since half of it is 1.
    for (const auto& s : SoldierData::ins().soldierCFStore) {
        EXPECT_GE(s->attack, 2) << s->name << ": a strike deals half the attack";
        EXPECT_GT(s->hp, 0);
        EXPECT_GT(s->speed, 0);
        EXPECT_GT(s->interval, 0);
    }
    for (const auto& b : BaseData::ins().baseCF0Store) {
        EXPECT_GT(b->interval, 0);
        EXPECT_GT(b->maxNum, 0);
    }
    for (const auto& c : CannonData::ins().cannonCF0Store) {
        EXPECT_GT(c->interval, 0);
        EXPECT_GT(c->radius, 0);
    }
}

TEST_F(BuiltInDocument, FourSpellsReleasedReleasedShotAndKillAll) {
    const auto& spells = SpellData::ins().spellStore;
    ASSERT_GE(spells.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(spells[i]->id, static_cast<int32_t>(i));
        EXPECT_GT(spells[i]->attack(), 0);
        EXPECT_FALSE(spells[i]->des.empty());
    }
    // A released spell hurts once a second for its duration.
    EXPECT_GE(spells[0]->duration(), 1000);
    EXPECT_GE(spells[1]->duration(), 1000);
}

TEST_F(BuiltInDocument, EveryEffectThatARecordNamesExists) {
    std::set<int32_t> defined;
    for (const auto& e : EffectData::ins().effectCFStore) {
        EXPECT_TRUE(defined.insert(e->id).second) << "effect " << e->id << " twice";
        EXPECT_GE(e->id, 0);
        EXPECT_LE(e->id, 11) << "the art library has effects 0 to 11";
    }
    // Maps each effect id to one user of it, for the message. Later users overwrite earlier ones,
    // which changes only the text and not which ids are checked. Ids 4 and 5 are entered by hand,
    // because the upgrade and the gate jump have no record among those read below.
    std::map<int32_t, std::string> named = {{4, "upgrade"}, {5, "gate jump"}};
    for (const auto& s : SoldierData::ins().soldierCFStore) named[s->death] = "death of " + s->name;
    for (const auto& b : BallData::ins().ballCFStore) named[b->hit] = "hit of ball " + b->name;
    for (const auto& s : SpellData::ins().spellStore) named[s->hit()] = "hit of spell " + std::to_string(s->id);
    for (const auto& level : levels)
        for (const auto& c : level->cannonCF1Store)
            if (c->cfID() == 3) named[c->ball] = "melt cycle of level " + std::to_string(level->id);
    for (const auto& [id, what] : named) EXPECT_TRUE(defined.count(id)) << "effect " << id << " (" << what << ")";
}

TEST_F(BuiltInDocument, HasTwentySevenLevelsWhosePlacementsNameExistingTypes) {
    ASSERT_EQ(levels.size(), 27u);
    for (size_t i = 0; i < levels.size(); ++i) {
        const ScenarioVO& s = *levels[i];
        SCOPED_TRACE("level " + std::to_string(i));
        EXPECT_EQ(s.id, static_cast<int32_t>(i));
        EXPECT_FALSE(s.name.empty());
        EXPECT_FALSE(s.des.empty());
        ASSERT_EQ(s.spellCounts.size(), 4u);
        for (int32_t c : s.spellCounts) EXPECT_GE(c, 0);
        EXPECT_GT(s.first, 0);
        EXPECT_GT(s.interval, 0);
        int playerBases = 0, opponentHarbors = 0;
        for (const auto& p : s.baseCF1Store) {
            ASSERT_TRUE(p->baseCF0VO) << "base type " << p->cfID();
            // Both soldier types are required whatever the side, since a base can change hands
            // during a battle.
            EXPECT_TRUE(SoldierData::ins().getSoldierCFVO(p->friend_)) << "friend " << p->friend_;
            EXPECT_TRUE(SoldierData::ins().getSoldierCFVO(p->enemey)) << "enemey " << p->enemey;
            // The player's soldiers fade with the light puff, the opponent's with the dark one.
            EXPECT_EQ(SoldierData::ins().getSoldierCFVO(p->friend_)->death, 0);
            EXPECT_EQ(SoldierData::ins().getSoldierCFVO(p->enemey)->death, 1);
            EXPECT_GT(p->scale, 0);
            EXPECT_TRUE(p->baseVO());
            // The player must start with a base, while a building of any kind will do for the
            // opponent, hence the two separate counts.
            if (p->side == 1) ++playerBases;
        }
        for (const auto& p : s.campCF1Store) EXPECT_TRUE(p->campCF0VO && p->campVO()) << "camp " << p->cfID();
        for (const auto& p : s.gateCF1Store) EXPECT_TRUE(p->gateCF0VO && p->gateVO()) << "gate " << p->cfID();
        for (const auto& p : s.cannonCF1Store) {
            EXPECT_TRUE(p->cannonCF0VO && p->cannonVO()) << "cannon " << p->cfID();
            EXPECT_TRUE(BallData::ins().getBallCFVO(p->ball)) << "ball " << p->ball;
        }
        for (const Placed& p : placementsOf(s)) {
            EXPECT_TRUE(p.side == -1 || p.side == 0 || p.side == 1) << p.kind << " side " << p.side;
            if (p.side == -1) ++opponentHarbors;
        }
        EXPECT_GE(playerBases, 1);
        EXPECT_GE(opponentHarbors, 1);
    }
}

TEST_F(BuiltInDocument, EveryHarborStandsWhollyOnTheFieldClearOfTheBarsAndOfEachOther) {
    for (const auto& level : levels) {
        const std::vector<Placed> all = placementsOf(*level);
        for (const Placed& p : all) {
            const Extent e = extentOf(p.kind, p.type);
            SCOPED_TRACE("level " + std::to_string(level->id) + " " + p.kind + " at " + std::to_string(p.x) + "," +
                         std::to_string(p.y));
            // A camp reaches 65 to the right: at x 735 it ends at 800 and passes, at 740 it would
            // end at 805 and fail.
            EXPECT_GE(p.x + e.left, kFieldLeft);
            EXPECT_LE(p.x + e.right, kFieldRight);
            EXPECT_GE(p.y + e.top, kFieldTop);
            EXPECT_LE(p.y + e.bottom, kFieldBottom);
        }
        // The buildings' own pictures (without bars) must not overlap.
        for (size_t a = 0; a < all.size(); ++a)
            for (size_t b = a + 1; b < all.size(); ++b) {
                // One clear direction is enough, and the distances are the same for all kinds
                // because the bars are left out. Buildings 90 apart in x and 100 in y overlap; at
                // 100 apart in x they pass whatever their y.
                const bool apartX = std::abs(all[a].x - all[b].x) >= 100;
                const bool apartY = std::abs(all[a].y - all[b].y) >= 120;
                EXPECT_TRUE(apartX || apartY) << "level " << level->id << ": " << all[a].kind << " at " << all[a].x
                                              << "," << all[a].y << " overlaps " << all[b].kind << " at " << all[b].x
                                              << "," << all[b].y;
            }
    }
}

TEST_F(BuiltInDocument, LevelZeroIsTheTutorialsField) {
    ASSERT_FALSE(levels.empty());
    const ScenarioVO& tutorial = *levels[0];
    // A base at 240, 280 is 14.1 away from 230, 270 and counts; one at 230, 286 is 16 away and
    // does not.
    const auto near = [](const BaseCF1VO& b, double x, double y) { return std::hypot(b.x - x, b.y - y) <= 15; };
    bool player = false, other = false;
    // The guide points at fixed places, so these bases cannot move far without it. The second may
    // belong to the opponent or to nobody.
    for (const auto& b : tutorial.baseCF1Store) {
        if (b->side == 1 && near(*b, 230, 270)) player = true;
        if (b->side != 1 && near(*b, 470, 300)) other = true;
    }
    EXPECT_TRUE(player) << "the player's base where step 1 points";
    EXPECT_TRUE(other) << "the other base where step 2 points";
    // Its guide ends with a cast, which even the hardest difficulty (no bonus) must allow.
    ASSERT_EQ(tutorial.spellCounts.size(), 4u);
    EXPECT_GT(*std::max_element(tutorial.spellCounts.begin(), tutorial.spellCounts.end()), 0);
    EXPECT_TRUE(tutorial.campCF1Store.empty() && tutorial.cannonCF1Store.empty() && tutorial.gateCF1Store.empty());
}

TEST_F(BuiltInDocument, TheOpponentAttacksSoonerAndMoreOftenAsTheLevelsGoOn) {
    ASSERT_EQ(levels.size(), 27u);
    for (size_t i = 1; i < levels.size(); ++i) {
        // Equal neighbours are allowed, so several levels can share a pace: 30, 30, 25 passes and
        // 30, 25, 28 fails. The strict checks after the loop make sure that the values do fall
        // somewhere.
        EXPECT_LE(levels[i]->first, levels[i - 1]->first) << "level " << i;
        EXPECT_LE(levels[i]->interval, levels[i - 1]->interval) << "level " << i;
    }
    EXPECT_LT(levels.back()->first, levels.front()->first);
    EXPECT_LT(levels.back()->interval, levels.front()->interval);
}

TEST_F(BuiltInDocument, NoLevelCanAskForMoreSoldiersThanThePoolHolds) {
    constexpr int32_t kSoldierPool = 100;
    for (const auto& level : levels) {
        int32_t caps = 0;
        // Bases of every owner go into one sum; 40, 40 and 20 just fit. A base without its type
        // adds 0 here and is reported by the level test above.
        for (const auto& b : level->baseCF1Store) caps += b->baseCF0VO ? b->baseCF0VO->maxNum : 0;
        EXPECT_LE(caps, kSoldierPool) << "level " << level->id;
    }
}

TEST_F(BuiltInDocument, NewHarborKindsArriveOneLevelAtATime) {
    std::map<std::string, size_t> firstSeen;
    // emplace does nothing when the key is there already, and the levels are visited in rising
    // order, so the earliest level stays.
    const auto see = [&](const std::string& what, size_t level) { firstSeen.emplace(what, level); };
    for (size_t i = 0; i < levels.size(); ++i) {
        int opponentBases = 0;
        for (const Placed& p : placementsOf(*levels[i])) {
            if (p.side == 0) see("neutral harbor", i);
            if (p.kind == "base" && p.side == -1) ++opponentBases;
            // A base of type 0 is no news; everything else is entered by kind and type. Types
            // missing from the list below, such as base 1 or camp 1, still take part in the rule
            // of one arrival per level. A neutral camp 0 makes two entries, so at least one of
            // them must have been seen on an earlier level.
            if (p.kind != "base" || p.type != 0) see(p.kind + " " + std::to_string(p.type), i);
        }
        if (opponentBases >= 2) see("several opponent bases", i);
    }
    for (const char* kind : {"neutral harbor", "several opponent bases", "camp 0", "gate 0", "cannon 0", "cannon 1",
                             "cannon 2", "cannon 3"})
        EXPECT_TRUE(firstSeen.count(kind)) << kind << " never appears";
    // Turns the map round, from level to what is new in it. When a level is taken, emplace hands
    // back the entry already there, so the message can name both arrivals.
    std::map<size_t, std::string> byLevel;
    for (const auto& [what, level] : firstSeen) {
        EXPECT_GT(level, 0u) << what << " appears in the tutorial";
        const auto [it, fresh] = byLevel.emplace(level, what);
        EXPECT_TRUE(fresh) << what << " and " << it->second << " both first appear in level " << level;
    }
}

// Two levels are the same field when three quarters of the buildings of the larger stand, kind
// for kind, within 70 pixels of a building of the other (or of its mirror image, left-right,
// top-bottom or both, about the field's centre).
double sameFieldShare(const std::vector<Placed>& a, const std::vector<Placed>& b) {
    // Mirroring about 400, 325 turns x into 800 - x and y into 650 - y, so 150, 330 goes to 650,
    // 320. Types and sides are not looked at: a layout with other types of base, or with the
    // owners exchanged, is still the same field.
    constexpr double kNear = 70, kCentreX = 400, kCentreY = 325;
    double best = 0;
    // Bit 1 mirrors left-right and bit 2 top-bottom, so 0 to 3 cover the field as it is, each
    // reflection alone and both together; the best of the four counts.
    for (int mirror = 0; mirror < 4; ++mirror) {
        std::vector<bool> used(b.size(), false);
        int matched = 0;
        for (const Placed& p : a) {
            for (size_t j = 0; j < b.size(); ++j) {
                const double bx = (mirror & 1) ? 2 * kCentreX - b[j].x : b[j].x;
                const double by = (mirror & 2) ? 2 * kCentreY - b[j].y : b[j].y;
                // used keeps one building of b from answering for two of a. Each building of a
                // takes the first free one in reach, not the nearest.
                if (used[j] || b[j].kind != p.kind || std::hypot(p.x - bx, p.y - by) > kNear) continue;
                used[j] = true;
                ++matched;
                break;
            }
        }
        // Dividing by the larger size keeps a small field from equalling a big one that contains
        // it: 3 matches between 3 and 6 buildings give 0.5.
        best = std::max(best, static_cast<double>(matched) / static_cast<double>(std::max(a.size(), b.size())));
    }
    return best;
}

TEST(SameField, MeasuresKindsAndPlacesMirrorImagesIncluded) {
    const std::vector<Placed> diamond = {{"base", 0, 150, 330, 1}, {"base", 0, 400, 210, 0},
                                         {"base", 0, 400, 450, 0}, {"base", 1, 650, 330, -1}};
    std::vector<Placed> mirrored;
    for (Placed p : diamond) mirrored.push_back({p.kind, p.type, 800 - p.x, 650 - p.y, -p.side});
    std::vector<Placed> nudged = diamond;
    for (Placed& p : nudged) p.x += 40;
    std::vector<Placed> camped = diamond;
    camped[1].kind = camped[2].kind = "camp";
    std::vector<Placed> spread = diamond;
    // The two middle bases move 150 pixels, beyond the reach of 70 in all four mirrorings, so only
    // 2 of 4 match; the shift of 40 above stays within it.
    spread[1].x = 250;
    spread[2].x = 550;
    EXPECT_DOUBLE_EQ(sameFieldShare(diamond, mirrored), 1.0);
    EXPECT_DOUBLE_EQ(sameFieldShare(diamond, nudged), 1.0);
    EXPECT_DOUBLE_EQ(sameFieldShare(diamond, camped), 0.5) << "other kinds at the same places";
    EXPECT_DOUBLE_EQ(sameFieldShare(diamond, spread), 0.5) << "the same kinds elsewhere";
}

TEST_F(BuiltInDocument, EveryLevelIsAFieldOfItsOwn) {
    for (size_t a = 0; a < levels.size(); ++a)
        for (size_t b = a + 1; b < levels.size(); ++b) {
            // 27 levels make 351 pairs. Matching 3 of 4 buildings is already too many, while 5 of
            // 7 (0.71) passes.
            const double share = sameFieldShare(placementsOf(*levels[a]), placementsOf(*levels[b]));
            EXPECT_LT(share, 0.75) << "levels " << a << " and " << b << " share " << share << " of their field";
        }
}

TEST_F(BuiltInDocument, TheCampaignUsesEveryKindOfBuildingOnEverySideItCan) {
    std::set<std::string> seen;
    for (const auto& level : levels)
        for (const Placed& p : placementsOf(*level)) {
            // Two sorts of key share the set, such as "cannon 2" and "opponent cannon". An owner
            // needs one building of each kind, not of each type, and any level may supply it.
            seen.insert(p.kind + " " + std::to_string(p.type));
            const char* owner = p.side == 1 ? "player" : p.side == -1 ? "opponent" : "neutral";
            seen.insert(std::string(owner) + " " + p.kind);
        }
    for (const char* what : {"base 0", "base 1", "base 2", "camp 0", "camp 1", "gate 0", "gate 1", "cannon 0",
                             "cannon 1", "cannon 2", "cannon 3"})
        EXPECT_TRUE(seen.count(what)) << what << " stands on no level";
    for (const char* owner : {"player", "opponent", "neutral"})
        for (const char* kind : {"base", "camp", "cannon", "gate"})
            EXPECT_TRUE(seen.count(std::string(owner) + " " + kind)) << "no " << owner << " " << kind;
}

// A level's text promises only what its field holds: each building it names stands there, a
// tower said to be the player's is a tower of the player's that fires, and "many" soldiers are
// an opponent whose bases hold at least twice what the player's do.
TEST_F(BuiltInDocument, EveryLevelsTextIsTrueOfItsField) {
    struct Named {
        const char* words;
        std::string kind;
        int32_t type;
    };
    // A type of -1 accepts all types of the kind. The words are found even inside longer ones, so
    // "encampment" also calls for a camp; "storm spire" contains "spire", and both rows ask for
    // the same building.
    const Named named[] = {{"hall", "base", 1},       {"citadel", "base", 2}, {"camp", "camp", -1},
                           {"gate", "gate", -1},      {"watchtower", "cannon", 1}, {"ballista", "cannon", 0},
                           {"storm spire", "cannon", 2}, {"spire", "cannon", 2}, {"cauldron", "cannon", 3}};
    for (const auto& level : levels) {
        std::string text = level->des;
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        const auto all = placementsOf(*level);
        SCOPED_TRACE("level " + std::to_string(level->id) + ": " + level->des);
        for (const Named& n : named) {
            if (text.find(n.words) == std::string::npos) continue;
            const bool there = std::any_of(all.begin(), all.end(), [&](const Placed& p) {
                return p.kind == n.kind && (n.type < 0 || p.type == n.type);
            });
            EXPECT_TRUE(there) << "names a " << n.words << " it does not have";
        }
        for (const char* yours : {"your ballista", "your storm spire", "your towers"}) {
            if (text.find(yours) == std::string::npos) continue;
            const bool firing = std::any_of(all.begin(), all.end(), [](const Placed& p) {
                // Type 1, the watchtower, does not count as a tower that fires.
                return p.kind == "cannon" && p.side == 1 && p.type != 1;
            });
            EXPECT_TRUE(firing) << "promises " << yours << " that fire";
        }
        if (text.find("many") != std::string::npos && text.find("soldiers") != std::string::npos) {
            // Compares what the bases can hold, not how many soldiers stand there at the start,
            // and leaves neutral bases out. If the player's hold 20, the opponent's must hold at
            // least 40; 39 fails.
            int32_t mine = 0, theirs = 0;
            for (const auto& b : level->baseCF1Store) {
                if (b->side == 1) mine += b->baseCF0VO->maxNum;
                if (b->side == -1) theirs += b->baseCF0VO->maxNum;
            }
            EXPECT_GE(theirs, 2 * mine) << "promises many soldiers";
        }
    }
}

} // namespace
} // namespace velmora::test
