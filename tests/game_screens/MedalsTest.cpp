/*
 * Checks how medals, feats and experience grow from battle to battle, survive in the store, and
 * appear on the medals and result screens. A battle's end adds experience to PlayerData and calls
 * MedalProgress, which counts wins, opens medals in MedalData and saves the slot in play; loading
 * goes the other way. These are singletons, so the fixture builds a small catalogue and loads slot
 * 1 before each test and clears the progress afterwards. The screen tests build on the same
 * fixture and read texts and icon frames from what is displayed.
 */
#include "ScreensFixture.hpp"

#include "modules/core/player/PlayerData.hpp"
#include "modules/medal/MedalData.hpp"
#include "modules/medal/MedalProgress.hpp"
#include "modules/medal/data/MedalCFVO.hpp"

namespace velmora::screens_test {
namespace {

// The medals of a profile slot: awarded from real feats after every battle, kept with the slot
// in the local store, shown on their own screen and, when one opens, on the result screen.
class MedalsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // A catalogue of 21 medals, ids 0 to 20, the last nine for levels.
        auto& medals = MedalData::ins();
        // The two lists are filled side by side, definitions in one and open or closed state in
        // the other, so in both the index equals the medal's id.
        medals.medalCFStore.clear();
        medals.medalStore.clear();
        for (int i = 0; i < 21; ++i) {
            auto cf = std::make_shared<MedalCFVO>();
            cf->id = i;
            // Ids 0 to 11 are type 0, the feats; 12 to 20 are type 1, the levels 10 to 18. A
            // level's medal therefore has the id level + 2.
            cf->type = i < 12 ? 0 : 1;
            cf->title = "T";
            cf->title += std::to_string(i);
            cf->des = "D";
            cf->des += std::to_string(i);
            medals.medalCFStore.push_back(cf);
            medals.medalStore.push_back(cf->medalVO());
        }
        ProfileData::ins().practice = false;
        ProfileData::ins().order = 1;
        // Loading comes last because it needs both the catalogue, whose medals it opens, and the
        // slot number set just above.
        MedalProgress::ins().loadCurrentSlot();
    }
    // Clears the progress held in singletons, which would otherwise reach the next test, before
    // the base fixture takes down the rest.
    void TearDown() override {
        MedalData::ins().closeAll();
        PlayerData::ins().resetProgress();
        MedalProgress::ins().battlesWon = MedalProgress::ins().winsInARow = 0;
        ScreensTest::TearDown();
    }

    static std::vector<int32_t> openIds() {
        std::vector<int32_t> ids;
        for (const auto& m : MedalData::ins().medalStore)
            if (m->open) ids.push_back(m->cfID);
        return ids;
    }
    static std::vector<int32_t> idsOf(const std::vector<std::shared_ptr<MedalVO>>& medals) {
        std::vector<int32_t> ids;
        for (const auto& m : medals) ids.push_back(m->cfID);
        return ids;
    }
    // A battle's end as the controller leaves it: its experience added, then the award.
    static std::vector<int32_t> fight(bool won, int seconds, int kills, int xpGained = 0) {
        // Only the experience is raised here. The level is left to afterBattle, and the tests
        // check that it follows.
        PlayerData::ins().xp += xpGained;
        return idsOf(MedalProgress::ins().afterBattle(won, seconds, kills));
    }
    // Forgets what the game holds in memory and reads the current slot back from the store.
    static void reload() {
        MedalData::ins().closeAll();
        PlayerData::ins().resetProgress();
        // 99 is a count no test stores, so a load that leaves these fields alone is noticed: a
        // slot without feats must bring them to 0, not keep 99.
        MedalProgress::ins().battlesWon = MedalProgress::ins().winsInARow = 99;
        MedalProgress::ins().loadCurrentSlot();
    }
};

// The level is the whole part of the square root of the experience: 323 gives 17 because 18 * 18
// is 324. Negative experience counts as level 0.
TEST_F(MedalsTest, TheLevelFollowsTheExperienceAsItsSquare) {
    struct Case { int32_t xp, level; };
    for (const Case c : {Case{0, 0}, Case{-7, 0}, Case{1, 1}, Case{3, 1}, Case{4, 2}, Case{99, 9}, Case{100, 10},
                         Case{323, 17}, Case{324, 18}, Case{INT32_MAX, 46340}}) {
        EXPECT_EQ(PlayerData::levelFor(c.xp), c.level) << c.xp;
        // Negative experience lies below even level 0, so the lower bound cannot hold for it.
        if (c.xp >= 0) {
            EXPECT_LE(PlayerData::xpFor(c.level), c.xp) << c.xp;
        }
        // INT32_MAX is left out because the next level, 46341, would take 2147488281 experience,
        // which is more than INT32_MAX.
        if (c.xp >= 0 && c.xp < INT32_MAX) {
            EXPECT_GT(PlayerData::xpFor(c.level + 1), c.xp) << c.xp;
        }
    }
}

// Each battle in a row of battles counts towards the catalogue's rules: battles won, wins in a
// row (a defeat ends the row), the battle's time and kills; groups 2 to 4 from the fifth win.
TEST_F(MedalsTest, FeatsOfSeveralBattlesOpenTheirMedalsOnce) {
    // The steps build on each other through the running counts, so their order matters and a new
    // step shifts the results of those after it.
    struct Step { bool won; int seconds, kills; std::vector<int32_t> opened; const char* why; };
    const Step steps[] = {
        {true, 50, 10, {0}, "the first win; a fast one counts only from the fifth"},
        {false, 80, 100, {}, "a defeat opens nothing and ends the row"},
        {true, 50, 10, {}, "two won"},
        {true, 50, 10, {}, "three won, two in a row"},
        {true, 200, 130, {}, "four won"},
        {true, 100, 90, {4, 6, 9}, "five won, three in a row: 120 s band, 80 kills, three in a row"},
        {true, 100, 90, {}, "the same feats again open nothing new"},
        {true, 30, 170, {5, 8, 10}, "under a minute, over 160 kills, six in a row"},
    };
    // After the fifth step four battles are won, three of them in a row, yet medal 9 stays closed
    // because the fifth win is still to come. The sixth step makes it five won and four in a row,
    // and medals 4, 6 and 9 open together.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.why);
        EXPECT_EQ(fight(s.won, s.seconds, s.kills), s.opened);
    }
    EXPECT_EQ(MedalProgress::ins().battlesWon, 7);
    EXPECT_EQ(MedalProgress::ins().winsInARow, 6);
    // Medal 8 is open while 7 is not: a feat opens its own medal and does not bring along those
    // with lower ids.
    EXPECT_EQ(openIds(), (std::vector<int32_t>{0, 4, 5, 6, 8, 9, 10}));
}

// One battle's experience may pass several levels: every level passed opens its medal.
TEST_F(MedalsTest, LevelsPassedInOneBattleEachOpenTheirMedal) {
    PlayerData::ins().xp = 81; // level 9
    // Brings the level to 9 before the battle, so that the levels passed are counted from there.
    PlayerData::ins().updateLevel();
    // 81 + 100 is 181, which lies between 13 * 13 = 169 and 14 * 14 = 196. Levels 10 to 13 are
    // passed and open medals 12 to 15, while medal 0 is for the first win. With 400 seconds, no
    // kills and fewer than five wins, no other feat gets in the way.
    EXPECT_EQ(fight(true, 400, 0, 100), (std::vector<int32_t>{0, 12, 13, 14, 15})) << "181 xp: level 13 reached";
    EXPECT_EQ(PlayerData::ins().level, 13);
    // 1181 experience is level 34, but the catalogue ends at level 18, so only medals 16 to 20 are
    // left to open.
    EXPECT_EQ(fight(true, 400, 0, 1000), (std::vector<int32_t>{16, 17, 18, 19, 20})) << "past 18: the last ones";
    EXPECT_EQ(fight(true, 400, 0, 1000), std::vector<int32_t>{}) << "beyond level 18 there is no medal";
}

TEST_F(MedalsTest, MedalsFeatsAndExperienceAreKeptWithTheSlotAndReadBack) {
    fight(true, 50, 10, 25);
    fight(true, 50, 10, 25);
    const auto cookie = storeFile()["cookie"];
    // In the store "sce" holds the battles won and "times" the wins in a row.
    EXPECT_EQ(cookie["key_profile1feats"], (nlohmann::json{{"sce", 2}, {"times", 2}}));
    ASSERT_TRUE(cookie["key_profile1medals"].is_array());
    EXPECT_TRUE(cookie["key_profile1medals"][0]["open"].get<bool>());
    EXPECT_EQ(cookie["key_profile1playData"]["userProperties"]["xp"], 50);
    // 50 experience is level 7, as 49 <= 50 < 64. That is below level 10, where the level medals
    // start, so medal 0 stays the only one open after the reload.
    EXPECT_EQ(cookie["key_profile1playData"]["userProperties"]["level"], 7);
    EXPECT_FALSE(cookie.contains("key_profile0medals")) << "only the slot in play is written";

    reload();
    EXPECT_EQ(openIds(), std::vector<int32_t>{0});
    EXPECT_EQ(MedalProgress::ins().battlesWon, 2);
    EXPECT_EQ(MedalProgress::ins().winsInARow, 2);
    EXPECT_EQ(PlayerData::ins().xp, 50);
    EXPECT_EQ(PlayerData::ins().level, 7);

    // Another slot has its own: none of these.
    ProfileData::ins().order = 2;
    reload();
    EXPECT_TRUE(openIds().empty());
    EXPECT_EQ(MedalProgress::ins().battlesWon, 0);
    EXPECT_EQ(PlayerData::ins().xp, 0);
}

// Stores written before medals were kept have no such keys; a hand-edited one may hold
// anything. Either loads as the nearest sound progress.
TEST_F(MedalsTest, OldAndDamagedStoresLoadAsSoundProgress) {
    struct Case { const char* what; nlohmann::json medals, feats, playData; std::vector<int32_t> open; int32_t won, row, xp; };
    // Medals are restored from their own record and not worked out from the experience: medal 20
    // stays open with only 30 xp. Ids outside the catalogue and entries that are no objects are
    // skipped, counts that are negative or no numbers become 0, and a row of 9 with 2 wins is cut
    // to 2.
    const Case cases[] = {
        {"a store from before medals", nullptr, nullptr, nullptr, {}, 0, 0, 0},
        {"sound values", nlohmann::json::array({{{"cfID", 3}, {"open", true}}, {{"cfID", 20}, {"open", true}}}),
         {{"sce", 8}, {"times", 2}}, {{"userProperties", {{"xp", 30}}}}, {3, 20}, 8, 2, 30},
        {"nonsense", nlohmann::json::array({{{"cfID", 99}, {"open", true}}, "x", {{"cfID", -1}, {"open", true}}}),
         {{"sce", "many"}, {"times", -4}}, {{"userProperties", {{"xp", -50}}}}, {}, 0, 0, 0},
        {"a row longer than the wins", nullptr, {{"sce", 2}, {"times", 9}}, nullptr, {}, 2, 2, 0},
        {"wrong kinds", "medals", nlohmann::json::array(), 7, {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& profiles = ProfileData::ins();
        // All three records are written for every case, null included, so nothing of the case
        // before is left in the slot.
        ASSERT_TRUE(profiles.saveProfile("medals", c.medals, 1));
        ASSERT_TRUE(profiles.saveProfile("feats", c.feats, 1));
        ASSERT_TRUE(profiles.saveProfile("playData", c.playData, 1));
        reload();
        EXPECT_EQ(openIds(), c.open);
        EXPECT_EQ(MedalProgress::ins().battlesWon, c.won);
        EXPECT_EQ(MedalProgress::ins().winsInARow, c.row);
        EXPECT_EQ(PlayerData::ins().xp, c.xp);
        EXPECT_EQ(PlayerData::ins().level, PlayerData::levelFor(c.xp));
        // peekSlot gives a slot's progress as a value of its own, with the open flags indexed by
        // medal id. It has to make the same sense of damaged data as loadCurrentSlot does.
        const auto peek = MedalProgress::peekSlot(1);
        for (int32_t id = 0; id < 21; ++id)
            EXPECT_EQ(peek.open[static_cast<size_t>(id)], std::count(c.open.begin(), c.open.end(), id) > 0) << id;
    }
}

TEST_F(MedalsTest, APracticeBattleAwardsNothingAndKeepsNothing) {
    ProfileData::ins().practice = true;
    // In a real slot this battle would open the first-win medal and, with 400 xp making level 20,
    // all the level medals.
    EXPECT_TRUE(fight(true, 50, 200, 400).empty());
    EXPECT_TRUE(openIds().empty());
    EXPECT_EQ(MedalProgress::ins().battlesWon, 0);
    // A null store is accepted too, since nothing else in this test saves.
    EXPECT_TRUE(storeFile().is_null() || !storeFile()["cookie"].contains("key_profile1medals"));
}

// --- the medals screen ---

class MedalsScreenTest : public MedalsTest {
protected:
    Medals& screen() { return Medals::ins(); }
    std::string item(int i, const std::string& path) { return "medalTile.item" + std::to_string(i) + "." + path; }
};

TEST_F(MedalsScreenTest, ShowsEveryMedalOpenOrClosedForTheSlotInPlayAndEachTab) {
    auto& profiles = ProfileData::ins();
    ASSERT_TRUE(profiles.saveProfile("medals", nlohmann::json::array({{{"cfID", 2}, {"open", true}}}), 0));
    ASSERT_TRUE(profiles.saveProfile("playData", {{"userProperties", {{"xp", 120}}}}, 0));
    ASSERT_TRUE(profiles.saveProfile("feats", {{"sce", 21}, {"times", 1}}, 0));
    profiles.order = 1;
    fight(true, 50, 10, 4); // slot 1 (chosen in SetUp): the first win
    // From here ProfileData's current slot differs from the one being played. The screen must
    // therefore go by the slot MedalProgress remembers, or it would open on slot 2.
    profiles.getProfileArr(); // as the profile screen's summaries do, which leave slot 2 current
    screen().show();
    runFor(400);
    EXPECT_EQ(screen().view()->parent(), GameLayers::UI.get());
    EXPECT_EQ(screen().slot(), 1) << "opens on the slot in play";
    EXPECT_EQ(screen().slotTab->currentIndex(), 1);
    for (int i = 0; i < 21; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(textOf(screen(), item(i, "title")), "T" + std::to_string(i));
        EXPECT_EQ(textOf(screen(), item(i, "des")), "D" + std::to_string(i));
        EXPECT_EQ(frameOf(screen(), item(i, "icon")), i == 0 ? Medals::OPEN_FRAME : Medals::CLOSED_FRAME);
    }
    // 4 xp make level 2, and the fight above is the one battle won.
    EXPECT_EQ(textOf(screen(), "level"), Medals::levelLine(2, 4, 1));

    soundLog().clear();
    click(screen(), "slotTab.tab0");
    EXPECT_EQ(sounds(Music::BUTTON_CLICK), 1);
    EXPECT_EQ(screen().slot(), 0);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(frameOf(screen(), item(i, "icon")), i == 2 ? Medals::OPEN_FRAME : Medals::CLOSED_FRAME) << i;
    // 120 xp are still level 10, as level 11 takes 121.
    EXPECT_EQ(textOf(screen(), "level"), Medals::levelLine(10, 120, 21));
    EXPECT_EQ(MedalProgress::ins().slotInPlay(), 1) << "looking at another slot doesn't change the slot in play";
    EXPECT_EQ(openIds(), std::vector<int32_t>{0}) << "nor the medals in play";

    click(screen(), "back");
    runFor(400);
    EXPECT_FALSE(screen().isShow());
    EXPECT_TRUE(Start::ins().isShow());
}

TEST_F(MedalsScreenTest, TheLevelLineSaysWhatTheNextLevelTakes) {
    // The next level takes the square of its number: 1 after level 0, 16 after level 3. One battle
    // is written in the singular, none in the plural.
    EXPECT_EQ(Medals::levelLine(0, 0, 0), "Level 0   \u00B7   0 xp, level 1 at 1   \u00B7   0 battles won");
    EXPECT_EQ(Medals::levelLine(3, 12, 1), "Level 3   \u00B7   12 xp, level 4 at 16   \u00B7   1 battle won");
}

// --- the result screen ---

class MedalsOnTheResultTest : public MedalsTest {
protected:
    // Sets the outcome, kills and time before showing the result screen, which draws on them.
    // Nothing here calls MedalProgress, so the award has to come from showing that screen.
    void endBattle(bool won, int kill, int seconds) {
        BattleLinks::setCurrentScenario(level(5));
        battle->shown = true;
        battle->won = won;
        battle->killValue = kill;
        WarBar::ins().show();
        WarBar::ins().setTime(seconds);
        Result::ins().show();
        runFor(600);
    }
};

TEST_F(MedalsOnTheResultTest, AMedalOpenedByTheBattleIsShownAndOnlyThen) {
    endBattle(true, 10, 50);
    auto& result = Result::ins();
    EXPECT_EQ(idsOf(result.medalsWon()), std::vector<int32_t>{0});
    EXPECT_TRUE(visibleAt(result, "medal"));
    EXPECT_EQ(textOf(result, "medal.title"), "New medal: T0");
    EXPECT_EQ(textOf(result, "medal.des"), "D0");
    result.hide();

    endBattle(true, 10, 50); // the second win: nothing new
    EXPECT_TRUE(result.medalsWon().empty());
    EXPECT_FALSE(visibleAt(result, "medal"));
    result.hide();

    // Starts from four wins in a row, so the next win is the fifth and the time, kill and row
    // medals can open in one battle.
    MedalProgress::ins().battlesWon = 4;
    MedalProgress::ins().winsInARow = 4;
    endBattle(true, 90, 100); // the fifth in a row: three medals at once
    EXPECT_EQ(idsOf(result.medalsWon()), (std::vector<int32_t>{4, 6, 9}));
    // The title names the first medal and counts the others: three opened, so two more.
    EXPECT_EQ(textOf(result, "medal.title"), "New medal: T4  (+2 more)");
    result.hide();

    // Thirty seconds and 200 kills would open medals after a win at this point, so only the defeat
    // can be what keeps them closed.
    endBattle(false, 200, 30);
    EXPECT_FALSE(visibleAt(result, "medal")) << "a defeat opens nothing";
}

} // namespace
} // namespace velmora::screens_test
