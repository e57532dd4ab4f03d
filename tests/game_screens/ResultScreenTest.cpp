/*
 * Drives the battle result screen through the fake battle, the virtual clock and real pointer
 * clicks of ScreensTest. A test first ends a battle with endBattle, which writes the outcome to
 * the fake battle and the level records, then shows the screen and runs the clock past its
 * fade-in, when stars, score and save are worked out. The checks then read the view by child
 * names, the records in memory, the store's file on disk and the fake battle's list of calls.
 * Cases that loop hide the screens in between, so that the next one starts from a fresh show.
 */
#include "ScreensFixture.hpp"

#include "modules/replay/RecordLink.hpp"

namespace velmora::screens_test {
namespace {

class ResultScreenTest : public ScreensTest {
protected:
    Result& screen() { return Result::ins(); }

    // The battle on `id` has ended as the controller leaves it: outcome written, the next level
    // opened on a win, the war bar's clock at `seconds`.
    void endBattle(int id, bool won, int kill, int loss, int seconds = 90, int score = 0) {
        // The level must have a record, since level(id) is dereferenced below. Only the next one
        // may be missing: after level 26 there is no level 27, and the null check skips the
        // opening.
        BattleLinks::setCurrentScenario(level(id));
        battle->shown = true;
        battle->won = won;
        battle->killValue = kill;
        battle->lossValue = loss;
        battle->scoreValue = score;
        if (won && level(id + 1)) level(id + 1)->open = true;
        level(id)->win = won;
        WarBar::ins().show();
        WarBar::ins().setTime(seconds);
        // Slot 1 is current from here on, which is why the tests look for key_profile1scenarios in
        // the saved file.
        ProfileData::ins().order = 1;
    }
    void showResult() {
        screen().show();
        // 550 ms outlasts the fade-in: at 30 frames a second it runs 17 frames, about 567 ms,
        // after which the result is worked out.
        runFor(550);
    }
    int starsShown() {
        int n = 0;
        // visibleAt gives a bool, so the sum is the number of visible stars among the three.
        for (int i = 0; i < 3; ++i) n += visibleAt(screen(), "rate.item" + std::to_string(i) + ".star");
        return n;
    }
};

TEST_F(ResultScreenTest, StarsByTheShareOfKills) {
    struct Case {
        int level, kill, loss;
        int stars;
    };
    // From level 5 the share kill / (kill + loss) decides: 30 of 40 is 75% and gives 3 stars, 30
    // of 50 is 60% and gives 2, 20 of 40 is 50% and gives 1, 10 of 50 is 20% and gives 0. No kills
    // and no losses give 0 instead of a division by zero. Levels 0 and 1 give 3 stars whatever the
    // counts.
    for (const Case c : {Case{5, 30, 10, 3}, Case{5, 20, 20, 1}, Case{5, 10, 40, 0}, Case{5, 30, 20, 2},
                         Case{5, 0, 0, 0}, Case{0, 0, 9, 3}, Case{1, 1, 50, 3}, Case{0, 0, 0, 3}}) {
        SCOPED_TRACE(std::to_string(c.level) + ": " + std::to_string(c.kill) + "/" + std::to_string(c.loss));
        EXPECT_EQ(Result::starsFor(c.level, c.kill, c.loss), c.stars);
    }
}

TEST_F(ResultScreenTest, AWinShowsTimeScoreAndStarsAndRatesTheLevel) {
    level(5)->stars = 1;
    // 30 kills to 10 losses is a share of 75%, so the one star set above must rise to 3, and 65
    // seconds must read as 00:01:05.
    endBattle(5, true, 30, 10, 65, 225);
    // Cleared after the battle is set up, so that the log holds just what the result screen itself
    // asks for.
    soundLog().clear();
    screen().show();
    EXPECT_EQ(screen().view()->parent(), GameLayers::DLG.get());
    // Fading in: nothing worked out yet.
    EXPECT_EQ(textOf(screen(), "score"), "0");
    EXPECT_EQ(starsShown(), 0);
    EXPECT_FALSE(screen().workedOut());
    runFor(550);
    EXPECT_TRUE(screen().workedOut());
    EXPECT_EQ(textOf(screen(), "time"), "00:01:05");
    EXPECT_EQ(textOf(screen(), "score"), "225");
    EXPECT_EQ(starsShown(), 3);
    EXPECT_EQ(level(5)->stars, 3);
    EXPECT_TRUE(soundLog().empty()); // this screen plays no sound
}

TEST_F(ResultScreenTest, TheBattleClockStopsWhenTheResultShows) {
    endBattle(5, true, 30, 10, 40);
    // 2050 ms runs 62 frames, about 2067 ms, so the clock passes two whole seconds and goes from
    // 40 to 42 without coming near 43.
    runFor(2050);
    EXPECT_EQ(WarBar::ins().time(), 42);
    screen().show();
    runFor(3000);
    EXPECT_EQ(WarBar::ins().time(), 42);
    EXPECT_EQ(textOf(screen(), "time"), "00:00:42");
}

TEST_F(ResultScreenTest, ALevelKeepsItsBestStarsWhateverTheReplayShows) {
    struct Case {
        const char* what;
        int before, kills, losses;
        int shown, after;
    };
    const Case cases[] = {
        {"fewer stars keep the old", 3, 20, 20, 1, 3},
        {"no share keeps the old", 2, 10, 40, 0, 2},
        {"more stars raise them", 1, 30, 10, 3, 3},
        {"a first win gives its stars", 0, 30, 20, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old rating is set before the battle ends; the screen must show the stars of this
        // battle while the record and the file keep the larger of the two numbers.
        level(5)->stars = c.before;
        endBattle(5, true, c.kills, c.losses);
        showResult();
        EXPECT_EQ(starsShown(), c.shown);
        EXPECT_EQ(level(5)->stars, c.after);
        EXPECT_EQ(storeFile()["cookie"]["key_profile1scenarios"][5]["stars"], c.after) << "saved at their best";
        hideAll();
    }
}

TEST_F(ResultScreenTest, ALossShowsScoreZeroNoStarAndKeepsTheLevelsStars) {
    level(6)->stars = 2;
    // A kill share of 30 in 31 and a score of 999 would earn a full rating on a win, so the zeros
    // below can come only from the loss.
    endBattle(6, false, 30, 1, 50, 999);
    showResult();
    EXPECT_EQ(textOf(screen(), "score"), "0");
    EXPECT_EQ(starsShown(), 0);
    EXPECT_EQ(level(6)->stars, 2);
}

// Read at a glance, from the first frame of the fade-in: a won battle's title, or a lost one's.
TEST_F(ResultScreenTest, AWinAndALossShowDifferentTitles) {
    // The second win follows a loss on the same screen object, so a title left over from the
    // previous show would be caught.
    for (const bool won : {true, false, true}) {
        SCOPED_TRACE(won ? "won" : "lost");
        endBattle(7, won, 10, 10);
        screen().show();
        EXPECT_EQ(visibleAt(screen(), Result::VICTORY), won);
        EXPECT_EQ(visibleAt(screen(), Result::DEFEAT), !won);
        runFor(550);
        EXPECT_EQ(visibleAt(screen(), Result::VICTORY), won);
        screen().hide();
    }
}

TEST_F(ResultScreenTest, TheNextButtonOnlyWhenTheNextLevelExistsAndIsOpen) {
    struct Case {
        const char* what;
        int level;
        bool won;
        bool nextOpenBefore;
        bool enabled;
    };
    const std::vector<Case> cases = {
        {"won a level", 3, true, false, true},
        {"won the last level", 26, true, false, false},
        {"lost, next still closed", 8, false, false, false},
        {"lost, next opened earlier", 9, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the open flags again; otherwise a level opened by an earlier case could enable
        // the button in a later one.
        fillLevels();
        if (c.nextOpenBefore) level(c.level + 1)->open = true;
        endBattle(c.level, c.won, 5, 5);
        showResult();
        EXPECT_EQ(!screen().next->disable(), c.enabled);
        hideAll();
    }
}

TEST_F(ResultScreenTest, DuringTheFadeInTheNextButtonAlreadyRefusesAClosedLevel) {
    // A first result enables the button...
    endBattle(3, true, 5, 5);
    showResult();
    ASSERT_FALSE(screen().next->disable());
    hideAll();
    // ...and a loss on a level whose next one is closed must not inherit that.
    endBattle(12, false, 1, 9);
    screen().show();
    // 100 ms is well inside the fade-in, before the result is worked out, so the button's state
    // must already have been set by show().
    runFor(100);
    EXPECT_TRUE(screen().next->disable());
    battle->calls.clear();
    click(screen(), "menu.tab2");
    // Long enough for the rest of the fade-in and for a fade-out, had the click been taken as a
    // choice.
    runFor(700);
    EXPECT_EQ(std::count(battle->calls.begin(), battle->calls.end(), "show:13"), 0);
    EXPECT_FALSE(level(13)->open);
    EXPECT_EQ(BattleLinks::currentScenario(), level(12));
}

TEST_F(ResultScreenTest, NextIsRefusedIfItsLevelClosedAfterTheResult) {
    endBattle(3, true, 5, 5);
    showResult();
    ASSERT_FALSE(screen().next->disable());
    level(4)->open = false; // the button can't know
    battle->calls.clear();
    // The event goes straight to the button's clip, and the button is still enabled, so the
    // refusal has to come from a fresh look at the level's open flag.
    clickButton(screen().next);
    runFor(700);
    EXPECT_TRUE(battle->calls.empty());
    EXPECT_TRUE(screen().isShow());
}

TEST_F(ResultScreenTest, TheSlotsRecordsOnDiskMatchMemoryAfterAResult) {
    endBattle(3, true, 30, 10);
    showResult();
    EXPECT_TRUE(screen().lastSaveOk());
    const auto saved = storeFile()["cookie"]["key_profile1scenarios"];
    ASSERT_EQ(saved.size(), 27u);
    // Compares whole records, so a field that is changed in memory after the save, or left out of
    // it, shows up with its level id.
    for (int id = 0; id < 27; ++id) EXPECT_EQ(saved[id], level(id)->data()) << id;
    EXPECT_TRUE(saved[4]["open"].get<bool>());
    EXPECT_EQ(saved[3]["stars"], 3);
    // Other slots untouched.
    EXPECT_FALSE(storeFile()["cookie"].contains("key_profile0scenarios"));
}

TEST_F(ResultScreenTest, AStoreThatRefusesTheSaveChangesNothingOnScreen) {
    endBattle(3, true, 30, 10);
    // Behaves like write() on a full disk: it returns -1 and sets errno. The directory is new for
    // this test, so a refused save must leave no file at all, and storeFile() gives null.
    platform::LocalStore::setWriter([](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    });
    showResult();
    EXPECT_FALSE(screen().lastSaveOk());
    EXPECT_EQ(starsShown(), 3);
    EXPECT_FALSE(screen().next->disable());
    EXPECT_TRUE(storeFile().is_null());
    platform::LocalStore::setWriter(nullptr);
    click(screen(), "menu.tab0");
    runFor(600);
    EXPECT_TRUE(Select::ins().isShow());
}

TEST_F(ResultScreenTest, AChoiceDuringTheFadeInStillRatesAndSavesTheBattle) {
    endBattle(3, true, 30, 10);
    screen().show();
    runFor(100);
    click(screen(), "menu.tab0");
    // Checked with no frame run since the click: the choice itself must finish the rating and the
    // save, because the fade-in that would have done so is cut short.
    EXPECT_TRUE(screen().workedOut());
    EXPECT_EQ(level(3)->stars, 3);
    EXPECT_EQ(storeFile()["cookie"]["key_profile1scenarios"][4]["open"], true);
    runFor(600);
    EXPECT_TRUE(Select::ins().isShow());
}

TEST_F(ResultScreenTest, EachChoiceHidesTheBattleFirstThenLeadsOn) {
    struct Case {
        int tab;
        std::vector<std::string> calls;
        bool select;
    };
    for (const Case& c : {Case{0, {"hide"}, true}, Case{1, {"hide", "show:3"}, false},
                          Case{2, {"hide", "show:4"}, false}}) {
        SCOPED_TRACE(c.tab);
        fillLevels();
        endBattle(3, true, 30, 10);
        // With the background hidden beforehand, finding it shown at the end proves that the way
        // to the level choice brought it back.
        BG::ins().hide();
        showResult();
        battle->calls.clear();
        click(screen(), "menu.tab" + std::to_string(c.tab));
        EXPECT_EQ(battle->calls, std::vector<std::string>{"hide"}); // at once
        // The two halves bracket the fade-out: after about 300 ms the screen is still up, after
        // about 600 ms it is gone and the chosen way has been taken.
        runFor(300);
        EXPECT_TRUE(screen().isShow()); // still fading out
        runFor(300);
        EXPECT_FALSE(screen().isShow());
        EXPECT_EQ(battle->calls, c.calls);
        EXPECT_EQ(Select::exists() && Select::ins().isShow(), c.select);
        EXPECT_EQ(BG::ins().isShow(), c.select);
        // Tab 2 moves the current level from 3 to 4; the other two leave it at 3.
        EXPECT_EQ(BattleLinks::currentScenario(), level(c.tab == 2 ? 4 : 3));
        hideAll();
    }
}

TEST_F(ResultScreenTest, OnlyOneChoicePerResult) {
    endBattle(3, true, 30, 10);
    showResult();
    battle->calls.clear();
    click(screen(), "menu.tab2");
    click(screen(), "menu.tab1");
    click(screen(), "menu.tab0");
    // The clicks on tabs 1 and 0 land while the screen is fading out from tab 2, and must add
    // neither a second hide nor another way on.
    runFor(700);
    EXPECT_EQ(battle->calls, (std::vector<std::string>{"hide", "show:4"}));
    EXPECT_FALSE(Select::exists() && Select::ins().isShow());
}

TEST_F(ResultScreenTest, ItIsModalWhileShown) {
    int fieldClicks = 0;
    struct Counter : platform::Object {
        int* n;
        void on(platform::MouseEvent&) { ++*n; }
    };
    auto counter = std::make_shared<Counter>();
    counter->n = &fieldClicks;
    battle->field->on(platform::MouseEvent::CLICK, counter.get(), &Counter::on);
    endBattle(3, true, 30, 10);
    showResult();
    // (50, 50) is clear of the result's buttons and of the war bar's, which end at y = 30 there,
    // so only the screen's modal cover can keep the click from the field.
    clickAt(50, 50);
    EXPECT_EQ(fieldClicks, 0);
    screen().hide();
    clickAt(50, 50);
    EXPECT_EQ(fieldClicks, 1);
}

TEST_F(ResultScreenTest, LeavingTheFirstLevelLeavesNoTutorialBehindARestartStartsItAfresh) {
    struct GuidingBattle : FakeBattle {
        void show() override {
            FakeBattle::show();
            if (BattleLinks::currentScenario()->id == 0) {
                Guid::ins().show();
                BattleLinks::sendGuidStep(0, 430, 380);
            }
        }
        // Hiding sends a guide step as well, so leaving the battle tests that this late step
        // doesn't bring the guide back.
        void hide() override {
            FakeBattle::hide();
            BattleLinks::sendGuidStep(3, 167, 575); // the cancel broadcast's step
        }
    };
    auto guiding = std::make_shared<GuidingBattle>();
    // The outcome is set by hand from here on, since endBattle writes to the fixture's own
    // `battle`, which is no longer the one in use.
    BattleLink::use(guiding);
    BattleLinks::setCurrentScenario(level(0));
    guiding->show();
    guiding->won = true;
    level(1)->open = true;
    WarBar::ins().show();
    screen().show();
    runFor(550);
    click(screen(), "menu.tab1"); // restart: the result lies above the step's mask
    // Read before a frame has run: the battle is hidden at the click itself, and the guide must
    // stop with it. Step 0 returns only once the restart has shown the battle again.
    EXPECT_FALSE(Guid::ins().curStep());
    runFor(600);
    ASSERT_TRUE(Guid::ins().curStep());
    EXPECT_EQ(Guid::ins().curStep()->number(), 0);

    guiding->hide();
    screen().show();
    runFor(550);
    click(screen(), "menu.tab0");
    runFor(600);
    EXPECT_FALSE(Guid::ins().curStep());
    EXPECT_FALSE(Guid::ins().listening());
    EXPECT_TRUE(Select::ins().isShow());
}

} // namespace
} // namespace velmora::screens_test

namespace velmora::screens_test {
namespace {

class ResultNextTest : public ScreensTest {};

// The next level starts on the difficulty just played, whatever difficulty its record held from
// its own last battle, so the war bar's casts and the record saved after it agree.
TEST_F(ResultNextTest, NextPlaysTheNextLevelOnTheDifficultyJustPlayed) {
    for (int played : {2, 1, 0}) {
        SCOPED_TRACE(played);
        fillLevels();
        level(4)->open = true;
        // Gives the next level a difficulty that differs from the one played: 2 becomes 0, 1
        // becomes 2 and 0 becomes 1. If they were equal, the check after the click would prove
        // nothing.
        level(4)->hardness = (played + 1) % 3;
        battle->setHardness(played);
        level(3)->hardness = played;
        BattleLinks::setCurrentScenario(level(3));
        battle->shown = true;
        battle->won = true;
        battle->killValue = 30;
        WarBar::ins().show();
        Result::ins().show();
        runFor(550);
        battle->calls.clear();
        click(Result::ins(), "menu.tab2");
        runFor(600);
        EXPECT_EQ(battle->calls, (std::vector<std::string>{"hide", "show:4"}));
        EXPECT_EQ(level(4)->hardness, played) << "the record the war bar reads its casts from";
        EXPECT_EQ(battle->hardness(), played);
        hideAll();
    }
}

TEST_F(ResultScreenTest, TheReplayButtonSavesTheBattleOnceAndSaysWhere) {
    struct Case {
        const char* what;
        bool saves;
        std::string where;
        std::string notice;
    };
    const Case cases[] = {
        {"saved", true, "/tmp/replays/level06-easy-1.replay",
         "Replay saved as /tmp/replays/level06-easy-1.replay."},
        {"refused", false, "the disk is full", "The replay could not be saved: the disk is full."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int saves = 0;
        // `where` carries the path on success and the reason on failure, and the notice is built
        // from either. The lambda holds references to this turn's `saves` and `c`, so it must be
        // replaced before they go out of scope and are used again.
        RecordLink::useReplaySaver([&](std::string& where) {
            ++saves;
            where = c.where;
            return c.saves;
        });
        endBattle(5, true, 30, 10);
        showResult();
        ASSERT_FALSE(screen().replayBtn->disable());
        click(screen(), "replayBtn");
        EXPECT_EQ(saves, 1);
        EXPECT_TRUE(SaveNotice::ins().isShow());
        EXPECT_EQ(SaveNotice::ins().text(), c.notice);
        // A saved replay is not saved twice; a refused one may be tried again.
        click(screen(), "replayBtn");
        EXPECT_EQ(saves, c.saves ? 1 : 2);
        EXPECT_TRUE(screen().isShow()) << "saving leads nowhere: the three ways on stay";
        EXPECT_TRUE(battle->shown);
        screen().hide();
        SaveNotice::ins().hide();
    }
    // Takes out the saver, whose references are dead after the loop. With none in place the button
    // must be disabled.
    RecordLink::useReplaySaver(nullptr);
    endBattle(5, false, 1, 10);
    showResult();
    EXPECT_TRUE(screen().replayBtn->disable()) << "with no record kept there is nothing to save";
}

} // namespace
} // namespace velmora::screens_test
