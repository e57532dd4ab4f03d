#include <functional>

#include "ScreensFixture.hpp"

namespace velmora::screens_test {
namespace {

class StartScreenTest : public ScreensTest {};

TEST_F(StartScreenTest, FadesInOnTheUILayerAndTheThirdItemDropsWithABounce) {
    auto& start = Start::ins();
    start.show();
    ASSERT_TRUE(start.view());
    EXPECT_EQ(start.view()->name(), "Start");
    EXPECT_EQ(start.view()->parent(), GameLayers::UI.get());
    EXPECT_DOUBLE_EQ(start.view()->alpha(), 0);
    const auto third = find(start.view(), "menu.tab2");
    const auto second = find(start.view(), "menu.tab1");
    // The items' places are 100 apart: -100, 0 and 100. The third starts on the second one's place
    // and falls to its own.
    EXPECT_DOUBLE_EQ(third->y(), 0);
    EXPECT_DOUBLE_EQ(second->y(), 0);
    EXPECT_DOUBLE_EQ(find(start.view(), "menu.tab0")->y(), -100); // keeps its place
    // About half way through the fade; the wide range below leaves room for the size of a frame.
    runFor(150);
    EXPECT_GT(start.view()->alpha(), 0.3);
    EXPECT_LT(start.view()->alpha(), 0.7);
    runFor(300);
    EXPECT_DOUBLE_EQ(start.view()->alpha(), 1);
    EXPECT_DOUBLE_EQ(third->y(), 100);
    // The bounce must not leave the item squashed or stretched.
    EXPECT_DOUBLE_EQ(third->scaleY(), 1);

    // Every showing drops it again.
    start.hide();
    start.show();
    // The same item as before hiding: the view is reused, so its position has to be reset on each
    // showing.
    EXPECT_DOUBLE_EQ(third->y(), 0);
    runFor(450);
    EXPECT_DOUBLE_EQ(third->y(), 100);
}

TEST_F(StartScreenTest, MenuMusicStartsWhenTheScreenIsFirstBuiltOnly) {
    auto& start = Start::ins();
    // The screen may already have been built by an earlier test in the same run, so the expected
    // count depends on this: none if it was, one if it was not.
    const bool builtBefore = start.isInit();
    start.show();
    start.hide();
    start.show();
    // Built once for the whole run: at most the first show of the program started it.
    EXPECT_EQ(sounds(Music::BG0), builtBefore ? 0 : 1);
}

// Every control of the start screen leads somewhere: the second item to the medals, the third
// and the badge to the credits (no offer of more games, no web address).
TEST_F(StartScreenTest, EveryControlLeadsToItsScreenAfterTheFadeOut) {
    struct Case {
        const char* control;
        std::function<bool()> reached;
    };
    const Case cases[] = {
        {"menu.tab1", [] { return Medals::exists() && Medals::ins().isShow(); }},
        {"menu.tab2", [] { return Credits::exists() && Credits::ins().isShow(); }},
        {"logoBtn", [] { return Credits::exists() && Credits::ins().isShow(); }},
    };
    auto& start = Start::ins();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        hideAll();
        start.show();
        runFor(500);
        soundLog().clear();
        click(start, c.control);
        EXPECT_EQ(sounds(Music::BUTTON_CLICK), 1);
        EXPECT_FALSE(c.reached()) << "only once the start screen has faded out";
        runFor(400);
        EXPECT_FALSE(start.isShow());
        EXPECT_TRUE(c.reached());
        EXPECT_TRUE(platform::Ads::ins().calls().empty());
        EXPECT_TRUE(platform::WebOpener::ins().opened().empty());
    }
    // Rolling onto an item plays the over sound.
    EXPECT_GE(sounds(Music::BUTTON_OVER), 1);
}

TEST_F(StartScreenTest, PlayFadesOutThenLeadsToTheProfiles) {
    auto& start = Start::ins();
    start.show();
    runFor(500);
    click(start, "menu.tab0");
    EXPECT_TRUE(start.isShow());
    runFor(150);
    EXPECT_LT(start.view()->alpha(), 0.7);
    // exists() is asked first so that the check does not itself create the profile screen.
    EXPECT_FALSE(Profile::exists() && Profile::ins().isShow());
    // 350 ms after the click the fade has ended; the screen is hidden and the profiles shown at
    // that point, not at the click.
    runFor(200);
    EXPECT_FALSE(start.isShow());
    EXPECT_TRUE(Profile::ins().isShow());
}

TEST_F(StartScreenTest, ShowingAgainDuringTheFadeOutIsNotUndoneByIt) {
    auto& start = Start::ins();
    start.show();
    runFor(500);
    click(start, "menu.tab0");
    // The fade-out is under way but not over, so its closing step is still to come.
    runFor(100);
    start.show(); // back before the fade ended
    // Long enough for the old fade-out to have ended as well. Had showing not cancelled it, it
    // would now hide the screen and open the profiles.
    runFor(600);
    EXPECT_TRUE(start.isShow());
    EXPECT_DOUBLE_EQ(start.view()->alpha(), 1);
    EXPECT_FALSE(Profile::exists() && Profile::ins().isShow());
}

TEST_F(StartScreenTest, CreditsGoBackToStartAndTheirCrestIsNoControl) {
    auto& start = Start::ins();
    start.show();
    runFor(500);
    click(start, "menu.tab2");
    runFor(400);
    auto& credits = Credits::ins();
    EXPECT_FALSE(start.isShow());
    EXPECT_TRUE(credits.isShow());
    EXPECT_EQ(credits.view()->parent(), GameLayers::UI.get());
    runFor(400);
    EXPECT_DOUBLE_EQ(credits.view()->alpha(), 1);
    soundLog().clear();
    click(credits, "creditsTab.tab1"); // no action
    EXPECT_TRUE(credits.isShow());
    click(credits, "logoBtn");
    EXPECT_TRUE(platform::WebOpener::ins().opened().empty()) << "no web address that does not exist";
    click(credits, "back");
    EXPECT_EQ(sounds(Music::BUTTON_CLICK), 1);
    runFor(400);
    EXPECT_FALSE(credits.isShow());
    EXPECT_TRUE(start.isShow());
}

// The credits shown over a running battle hold it, and back leads to the battle, not the menu.
TEST_F(StartScreenTest, CreditsOverABattleHoldItAndGoBackToIt) {
    battle->show();
    WarBar::ins().show();
    runFor(2000);
    const int clock = WarBar::ins().time();
    auto& credits = Credits::ins();
    credits.show();
    EXPECT_TRUE(MovieRender::pause);
    runFor(3000);
    EXPECT_EQ(WarBar::ins().time(), clock);
    click(credits, "back");
    runFor(400);
    EXPECT_FALSE(credits.isShow());
    EXPECT_FALSE(Start::ins().isShow());
    EXPECT_FALSE(MovieRender::pause);
    runFor(1000);
    EXPECT_EQ(WarBar::ins().time(), clock + 1);
    // From the menus they hold nothing and go back to the start screen.
    WarBar::ins().hide();
    battle->hide();
    credits.show();
    EXPECT_FALSE(MovieRender::pause);
    click(credits, "back");
    runFor(400);
    EXPECT_TRUE(Start::ins().isShow());
}

TEST_F(StartScreenTest, ASecondStartScreenIsRefusedWithItsMessage) {
    // The first instance has to exist for the second to be refused.
    Start::ins();
    EXPECT_THROW(
        {
            try {
                Start again;
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Start has already existed");
                // Thrown on so that EXPECT_THROW sees it: the inner catch checks the text, the
                // outer macro the type, and it also fails if nothing was thrown.
                throw;
            }
        },
        std::logic_error);
}

class BackdropTest : public ScreensTest {};

TEST_F(BackdropTest, BothBackdropsHoldFrameOneMenuBackdropAboveTheField) {
    GameBG::ins().show();
    BG::ins().show();
    auto& field = GameBG::ins();
    auto& menu = BG::ins();
    ASSERT_TRUE(field.node() && menu.node());
    EXPECT_EQ(field.view()->parent(), GameLayers::GAME_BG.get());
    EXPECT_EQ(menu.view()->parent(), GameLayers::BG.get());
    // A higher index lies nearer the viewer, so the menu backdrop covers the field.
    EXPECT_GT(LayerManager::layerIndex(GameLayers::BG.get()), LayerManager::layerIndex(GameLayers::GAME_BG.get()));
    EXPECT_TRUE(menu.node()->visible());
    EXPECT_EQ(menu.node()->currentFrame(), 1u);
    EXPECT_EQ(field.node()->currentFrame(), 1u);
    // Enough ticks for a playing clip to have left frame one.
    runFor(300);
    EXPECT_EQ(menu.node()->currentFrame(), 1u); // held

    // Hidden for a battle: invisible and off the ticker; the field stays.
    menu.hide();
    EXPECT_FALSE(menu.node()->visible());
    EXPECT_FALSE(MovieRender::contains(menu.node().get()));
    EXPECT_TRUE(field.node()->visible());
    menu.show();
    EXPECT_TRUE(menu.node()->visible());
    // Showing must put the backdrop back on the ticker that hiding took it from, not just make it
    // visible.
    EXPECT_TRUE(MovieRender::contains(menu.node().get()));
}

TEST_F(BackdropTest, ResizingPutsTheBackdropsAtTheOrigin) {
    BG::ins().show();
    BG::ins().view()->setX(33);
    stage()->notifyResize(1024, 768);
    EXPECT_DOUBLE_EQ(BG::ins().view()->x(), 0);
    EXPECT_DOUBLE_EQ(BG::ins().view()->y(), 0);
}

// A pose lasts 30 ms, and the tests look 100 ms before or after the end of an opening to stay
// clear of the exact frame on which it ends.
class CurtainTest : public ScreensTest {
protected:
    // One opening: a tick of the animation ticker per pose.
    static constexpr double OPENING_MS = CurtainOpening::FRAMES * 30;
};

TEST_F(CurtainTest, PlaysOnceAndHidesItselfCallingItsCallbackWithNothing) {
    int called = 0;
    // Declared as std::function and not as a plain lambda: the parameters travel as std::any,
    // which gives a value back just under the exact type it was stored with.
    std::function<void()> done = [&] { ++called; };
    auto& curtain = Curtain::ins();
    curtain.show({done});
    EXPECT_EQ(curtain.view()->parent(), GameLayers::DLG.get());
    EXPECT_TRUE(curtain.node()->visible());
    EXPECT_EQ(curtain.paras().size(), 1u);
    runFor(OPENING_MS - 100);
    EXPECT_TRUE(curtain.isShow());
    EXPECT_EQ(called, 0);
    runFor(200);
    EXPECT_FALSE(curtain.isShow());
    EXPECT_FALSE(curtain.node()->visible());
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(curtain.paras().empty());
    // A second opening's length passes, and the callback must not come again.
    runFor(OPENING_MS);
    EXPECT_EQ(called, 1);
}

TEST_F(CurtainTest, WithTwoParametersTheSecondGoesToTheFirst) {
    std::vector<int> got;
    std::function<void(const std::any&)> done = [&](const std::any& a) { got.push_back(std::any_cast<int>(a)); };
    // The first parameter is the callback and 42 its argument; the 7 is left unused.
    Curtain::ins().show({done, 42, 7});
    runFor(OPENING_MS + 100);
    EXPECT_EQ(got, std::vector<int>{42});
}

TEST_F(CurtainTest, WithoutParametersItOnlyPlaysAndAgainFromTheStartEachShow) {
    auto& curtain = Curtain::ins();
    curtain.show();
    runFor(OPENING_MS + 100);
    EXPECT_FALSE(curtain.isShow());
    curtain.show();
    EXPECT_TRUE(curtain.node()->visible());
    // The first run ended on the last pose, so the second must go back to the beginning before it
    // is seen.
    EXPECT_EQ(curtain.node()->tick(), 0);
    runFor(OPENING_MS + 100);
    EXPECT_FALSE(curtain.isShow());
}

// The drapes cover the whole stage while closed, part from the middle, and leave the stage
// open on the last pose; the crest fades out as they go. The opening keeps no picture of the
// stage's size: its pieces are half a stage at most.
TEST_F(CurtainTest, TheDrapesPartFromTheMiddleAndTheLastPoseLeavesTheStageOpen) {
    auto& curtain = Curtain::ins();
    curtain.show();
    auto& opening = *curtain.node();
    struct Case {
        // With both ends at 400 the gap is empty and the drapes meet in the middle. At pose 16
        // each has drawn back 200, and on the last pose the gap is the whole 800.
        int pose;
        double gapFrom, gapTo; // the open part of the stage, where nothing covers the field
    };
    for (const auto& c : {Case{0, 400, 400}, Case{CurtainOpening::HOLD - 1, 400, 400}, Case{16, 200, 600},
                          Case{CurtainOpening::FRAMES - 1, 0, 800}}) {
        SCOPED_TRACE(c.pose);
        // Sets the pose directly, without letting time pass, so each row is checked on exactly its
        // own pose.
        opening.pose(c.pose);
        const auto covered = opening.getBounds(stage().get());
        if (c.gapFrom <= 0) {
            // Only the faded-out crest may remain, and it is hidden.
            EXPECT_TRUE(covered.isEmpty());
            continue;
        }
        EXPECT_DOUBLE_EQ(covered.x, 0);
        EXPECT_DOUBLE_EQ(covered.x + covered.width, 800);
        // Two pixels to either side of the gap must hit a drape: 398 and 402 while closed, 198 and
        // 602 at pose 16.
        for (const double x : {c.gapFrom - 2, c.gapTo + 2}) EXPECT_TRUE(opening.hitTestPoint(x, 300, true)) << x;
        // Skipped while closed, when there is no opening to test. At pose 16 the point is x = 400
        // - 80 = 320, inside the gap but away from its exact middle.
        if (c.gapTo - c.gapFrom > 20) {
            EXPECT_FALSE(opening.hitTestPoint((c.gapFrom + c.gapTo) / 2 - 80, 500, true)) << "the middle is open";
        }
    }
    curtain.hide();
}

// On a screen that shows more than the stage the drapes cover all of it while closed, meet and
// part at its centre, keep their hem at its foot, and leave all of it open on the last pose.
TEST_F(CurtainTest, TheDrapesCoverTheWholeScreenOfAnyShape) {
    struct Case {
        const char* name;
        int windowW, windowH;
        platform::Rectangle visible;
    };
    const Case cases[] = {
        {"a wide screen", 1920, 1080, {-400.0 / 3, 0, 3200.0 / 3, 600}},
        {"a tall screen", 1080, 1920, {0, -1600.0 / 9 - 200, 800, 600 + 2 * (1600.0 / 9 + 200)}},
        {"an ultra-wide screen", 3440, 1440, {400 - 3440.0 * 600 / 1440 / 2, 0, 3440.0 * 600 / 1440, 600}},
    };
    auto& curtain = Curtain::ins();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stage()->notifyResize(c.windowW, c.windowH, c.visible, {0, 0, 800, 600});
        curtain.show();
        auto& opening = *curtain.node();
        opening.pose(0);
        const auto closed = opening.getBounds(stage().get());
        EXPECT_NEAR(closed.x, c.visible.x, 0.01);
        EXPECT_NEAR(closed.y, c.visible.y, 0.01);
        EXPECT_NEAR(closed.right(), c.visible.right(), 0.01);
        EXPECT_NEAR(closed.bottom(), c.visible.bottom(), 0.01);
        const double foot = c.visible.bottom() - 8; // the beads' row
        for (const double x : {c.visible.x + 12, c.visible.right() - 12, 400.0})
            EXPECT_TRUE(opening.hitTestPoint(x, foot, true)) << "beads and hem across the foot at " << x;
        opening.pose(16); // half way
        const double quarter = c.visible.width / 4;
        EXPECT_FALSE(opening.hitTestPoint(400 - quarter / 2, 500, true)) << "open in the middle";
        EXPECT_TRUE(opening.hitTestPoint(400 - quarter - 4, 300, true)) << "the left drape reaches a quarter in";
        EXPECT_TRUE(opening.hitTestPoint(400 + quarter + 4, 300, true));
        opening.pose(CurtainOpening::FRAMES - 1);
        EXPECT_TRUE(opening.getBounds(stage().get()).isEmpty());
        curtain.hide();
    }
    stage()->notifyResize(800, 600, {0, 0, 800, 600}, {0, 0, 800, 600});
}

TEST_F(CurtainTest, ACallbackThatShowsTheCurtainAgainKeepsItsOwnParameters) {
    int first = 0, second = 0;
    std::function<void()> last = [&] { ++second; };
    // Runs while the curtain is still finishing its first opening, so the new showing starts
    // inside the old one's end.
    std::function<void()> again = [&] {
        ++first;
        Curtain::ins().show({last});
    };
    Curtain::ins().show({again});
    // Goes frame by frame to stop right after the first callback, with the second opening barely
    // begun. The limit of 60 keeps the loop finite if the callback never comes.
    for (int i = 0; i < 60 && first == 0; ++i) frame();
    ASSERT_EQ(first, 1);
    EXPECT_TRUE(Curtain::ins().isShow());
    // The one parameter is the new callback. A curtain that cleared its parameters after calling
    // back, and not before, would wipe it, and the second opening would end without a call.
    EXPECT_EQ(Curtain::ins().paras().size(), 1u);
    runFor(OPENING_MS + 100);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Curtain::ins().isShow());
}

} // namespace
} // namespace velmora::screens_test
