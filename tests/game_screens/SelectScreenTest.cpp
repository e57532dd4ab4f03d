/*
 * Drives the level select screen with clicks and a stepped clock, then checks the tiles, sounds,
 * recorded battle calls and the screen that follows. Controls are reached by dotted paths, which
 * the fixture's helpers build for the twelve tile slots. The cases share one screen object, so
 * most begin with the helper that shows it and resets its page and difficulty. Level records are
 * changed before a showing, because the tiles are expected to reflect them as of that moment.
 */
#include "ScreensFixture.hpp"

namespace velmora::screens_test {
namespace {

class SelectScreenTest : public ScreensTest {
protected:
    Select& screen() { return Select::ins(); }
    // Runs 700 ms because the fade-in is still at alpha 0 after 250 ms and is expected to be
    // complete by 700.
    void showScreen() {
        screen().show();
        runFor(700);
        // The page and the difficulty persist for the run: start each case on page 1, tab 0.
        screen().selectTile->stepper->setCurVal(1);
        screen().menu->setCurrentIndex(0);
        // Hardness runs opposite to the tab index, so tab 0 goes with 2; both are set to keep menu
        // and battle in step.
        battle->setHardness(2);
    }
    // An empty path names the tile itself; item(3, "rate") gives "scenarioTile.item3.rate".
    std::string item(int i, const std::string& path = "") {
        return "scenarioTile.item" + std::to_string(i) + (path.empty() ? "" : "." + path);
    }
    // Reads the slots in order and skips hidden tiles, so a short last page yields a shorter list.
    std::vector<std::string> shownNumbers() {
        std::vector<std::string> out;
        for (int i = 0; i < 12; ++i)
            if (visibleAt(screen(), item(i))) out.push_back(textOf(screen(), item(i, "num")));
        return out;
    }
    // Both ends are included: numbers(25, 27) gives "25", "26", "27".
    static std::vector<std::string> numbers(int from, int to) {
        std::vector<std::string> out;
        for (int n = from; n <= to; ++n) out.push_back(std::to_string(n));
        return out;
    }
};

TEST_F(SelectScreenTest, TwentySevenLevelsOnThreePagesOfTwelve) {
    showScreen();
    EXPECT_EQ(screen().view()->parent(), GameLayers::DLG.get());
    const auto& stepper = screen().selectTile->stepper;
    // 27 levels fill two pages of 12 and leave 3 for a third.
    EXPECT_EQ(stepper->maxVal(), 3);
    EXPECT_TRUE(stepper->visible());
    EXPECT_EQ(textOf(screen(), "scenarioTile.stepper.stepperValue"), "1/3");
    EXPECT_EQ(shownNumbers(), numbers(1, 12));
    EXPECT_TRUE(stepper->backward->disable());
    EXPECT_FALSE(stepper->forward->disable());

    click(screen(), "scenarioTile.stepper.forward");
    EXPECT_EQ(shownNumbers(), numbers(13, 24));
    EXPECT_EQ(textOf(screen(), "scenarioTile.stepper.stepperValue"), "2/3");
    click(screen(), "scenarioTile.stepper.forward");
    EXPECT_EQ(shownNumbers(), numbers(25, 27));
    for (int i = 3; i < 12; ++i) EXPECT_FALSE(visibleAt(screen(), item(i))) << i;
    EXPECT_TRUE(stepper->forward->disable());
    EXPECT_FALSE(stepper->backward->disable());
    EXPECT_EQ(sounds(Music::BUTTON_CLICK), 2);
    click(screen(), "scenarioTile.stepper.forward"); // disabled: nothing
    EXPECT_EQ(stepper->curVal(), 3);
    EXPECT_EQ(sounds(Music::BUTTON_CLICK), 2);

    // Page 2 starts at zero-based index 12, which its tile shows as number 13.
    click(screen(), "scenarioTile.stepper.backward");
    EXPECT_EQ(shownNumbers(), numbers(13, 24));
    // Items carry the level's index in the whole list.
    EXPECT_EQ(screen().selectTile->itemList()[0]->index(), 12);
}

TEST_F(SelectScreenTest, FreshProfileHasOnlyLevelOneOpenAndStarsShowOnTheRateClip) {
    level(3)->open = true;
    level(3)->win = true;
    level(3)->stars = 2;
    showScreen();
    // The rate clip's frame is the star count plus one: no stars give frame 1, two give frame 3.
    EXPECT_EQ(frameOf(screen(), item(0, "rate")), 1);
    EXPECT_FALSE(screen().selectTile->itemList()[0]->bg()->disable());
    EXPECT_EQ(frameOf(screen(), item(3, "rate")), 3);
    EXPECT_FALSE(screen().selectTile->itemList()[3]->bg()->disable());
    // Winning level 3 here must not open its neighbours; slot 11 checks the page's end.
    for (int i : {1, 2, 4, 11}) EXPECT_TRUE(screen().selectTile->itemList()[i]->bg()->disable()) << i;
}

TEST_F(SelectScreenTest, ShowingAgainShowsTheRecordsAsTheyAreNow) {
    showScreen();
    EXPECT_TRUE(screen().selectTile->itemList()[1]->bg()->disable());
    screen().hide();
    level(1)->open = true;
    level(1)->stars = 3;
    // No time is run after this call, so the tiles must be up to date as soon as it returns.
    screen().show();
    EXPECT_FALSE(screen().selectTile->itemList()[1]->bg()->disable());
    EXPECT_EQ(frameOf(screen(), item(1, "rate")), 4);
}

TEST_F(SelectScreenTest, ClickingAClosedLevelDoesNothing) {
    showScreen();
    click(screen(), item(1, "bg"));
    // Leaves time for a delayed reaction to show itself before checking that nothing happened.
    runFor(100);
    EXPECT_TRUE(battle->calls.empty());
    EXPECT_TRUE(screen().isShow());
    EXPECT_EQ(sounds(Music::BUTTON_CLICK), 0);
}

TEST_F(SelectScreenTest, ChosenDifficultyGoesIntoTheLevelAndTheBattleStartsOnIt) {
    level(2)->open = true;
    showScreen();
    struct Case {
        int tab;
        int hardness;
    };
    // Starts at tab 2 because tab 0 is already selected, so each click really changes the tab.
    for (const Case c : {Case{2, 0}, Case{1, 1}, Case{0, 2}}) {
        SCOPED_TRACE(c.tab);
        // Choosing a level hides the screen, so later rounds have to show it again.
        screen().show();
        runFor(700);
        battle->calls.clear();
        soundLog().clear();
        click(screen(), "menu.tab" + std::to_string(c.tab));
        EXPECT_EQ(battle->hardness(), c.hardness);
        EXPECT_EQ(screen().menu->currentIndex(), c.tab);
        EXPECT_TRUE(screen().menu->tabList()[static_cast<size_t>(c.tab)]->selected());
        EXPECT_EQ(sounds(Music::BUTTON_CLICK), 1);
        click(screen(), item(2, "bg"));
        EXPECT_EQ(level(2)->hardness, c.hardness);
        EXPECT_EQ(BattleLinks::currentScenario(), level(2));
        // The string stays the same while the hardness varies, so its 2 is the level's index.
        EXPECT_EQ(battle->calls, std::vector<std::string>{"show:2"});
        EXPECT_FALSE(screen().isShow()); // at once
        EXPECT_EQ(sounds(Music::BUTTON_CLICK), 2);
    }
}

TEST_F(SelectScreenTest, BackShowsTheMenuBackdropAndLeadsToTheProfiles) {
    showScreen();
    // Hidden first, so that finding it shown proves the click did it.
    BG::ins().hide();
    click(screen(), "back");
    EXPECT_TRUE(BG::ins().isShow());
    EXPECT_EQ(sounds(Music::BUTTON_CLICK), 1);
    // The screen is still up at 300 ms and gone by 550, when the profiles have taken over.
    runFor(300);
    EXPECT_TRUE(screen().isShow());
    runFor(250);
    EXPECT_FALSE(screen().isShow());
    EXPECT_TRUE(Profile::ins().isShow());
}

// The badge once opened a web address that no player can reach; it opens the credits now, and
// their back button comes back here.
TEST_F(SelectScreenTest, TheBadgeOpensTheCreditsWhichLeadBackHere) {
    showScreen();
    soundLog().clear();
    click(screen(), "logoBtn");
    EXPECT_EQ(sounds(Music::BUTTON_CLICK), 1);
    runFor(400);
    EXPECT_FALSE(screen().isShow());
    auto& credits = Credits::ins();
    ASSERT_TRUE(credits.isShow());
    EXPECT_TRUE(platform::WebOpener::ins().opened().empty()) << "no web address is opened";
    runFor(400);
    click(credits, "back");
    runFor(400);
    EXPECT_FALSE(credits.isShow());
    EXPECT_TRUE(screen().isShow()) << "back to the level select, not the start screen";
    // Asking exists() first means ins() is called only when there is a start screen already.
    EXPECT_FALSE(Start::exists() && Start::ins().isShow());
}

TEST_F(SelectScreenTest, FadesInAfterADelayAtTheStageOrigin) {
    // Calls show() directly, since the helper would run past the delay and the fade.
    screen().show();
    EXPECT_DOUBLE_EQ(screen().view()->alpha(), 0);
    runFor(250);
    EXPECT_DOUBLE_EQ(screen().view()->alpha(), 0);
    runFor(450);
    EXPECT_DOUBLE_EQ(screen().view()->alpha(), 1);
    // Moves the view off the origin so the resize has something to put right.
    screen().view()->setX(10);
    stage()->notifyResize(900, 700);
    EXPECT_DOUBLE_EQ(screen().view()->x(), 0);
}

} // namespace
} // namespace velmora::screens_test
