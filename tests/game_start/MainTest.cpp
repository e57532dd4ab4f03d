/*
 * Starts the game's main object on an 800x600 stage and checks what start-up sets, then drives it
 * with simulated keys, clicks and activation changes and reads the result from shared objects:
 * stage, layers, advertising calls, volume and pointer. The tests of the first suite share one
 * stage and one main object and run in the order written. A test that opens the exit overlay
 * therefore closes it with btn_n, except the last, which clicks btn_y. A second suite makes the
 * main object without a stage and adds it afterwards, to check what waits for that moment.
 */
#include <gtest/gtest.h>

#include "Main.hpp"
#include "global/Application.hpp"
#include "global/GameLayers.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "manager/loaderManager/LoaderManager.hpp"
#include "modules/BattleHold.hpp"
#include "modules/pause/Pause.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/NativeApplication.hpp"
#include "platform/input/InputRouter.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "platform/services/Ads.hpp"
#include "platform/sound/SoundMixer.hpp"
#include "platform/time/Clock.hpp"
#include "tools/cursor/Cursor.hpp"

using namespace velmora;

namespace {

// The exit overlay: a panel with the three buttons, each a 60x30 clickable clip.
std::shared_ptr<platform::Object> makeExitOverlay() {
    // The buttons start at x = 200, 300 and 400 and y = 300, so with the overlay at the stage's
    // origin their centres are (230, 315), (330, 315) and (430, 315). The tests click at these
    // points; moving or resizing a button here means changing them too.
    auto overlay = std::make_shared<platform::MovieClip>();
    const char* names[] = {"btn_y", "btn_n", "btn_m"};
    for (int i = 0; i < 3; ++i) {
        auto b = std::make_shared<platform::MovieClip>();
        b->setName(names[i]);
        b->graphics().beginFill(0x336699);
        b->graphics().drawRect(0, 0, 60, 30);
        b->graphics().endFill();
        b->setX(200 + i * 100);
        b->setY(300);
        overlay->addChild(b);
    }
    auto info = std::make_shared<platform::TextField>();
    info->setName("info");
    // The field is added after the buttons and so lies above them. Without mouse input it can't
    // take a click meant for a button, whatever size its text gives it.
    info->setMouseEnabled(false);
    overlay->addChild(info);
    return overlay;
}

// One program start for the whole suite: the start-up is meant to run once per process.
class MainFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The clock and the overlay's class are set before the main object is made, so that
        // start-up already runs on virtual time and the back key finds a class to build the
        // overlay from.
        platform::Clock::setGlobal(std::make_shared<platform::VirtualClock>());
        platform::ClassSpace::own().registerClass("mc_end", makeExitOverlay);
        stage = platform::Stage::create(800, 600);
        main = Main::create(stage);
    }
    // Sends the whole sequence of a real click, in stage coordinates: the pointer arrives, then is
    // pressed and released on the same spot, so both halves fall on the same button.
    static void click(double x, double y) {
        stage->input().pointerMove(x, y);
        stage->input().pointerDown(x, y);
        stage->input().pointerUp(x, y);
    }
    // Static because the test framework makes a new fixture object for each test, while the
    // started game has to last for the suite. What one test leaves on the stage is still there for
    // the next.
    static inline std::shared_ptr<platform::Stage> stage;
    static inline std::shared_ptr<Main> main;
};

TEST_F(MainFixture, StartUpPreparesTheStageAndTheGlobals) {
    EXPECT_EQ(Application::MAIN, main.get());
    EXPECT_EQ(Application::STAGE, stage);
    EXPECT_EQ(stage->align(), "TC");
    EXPECT_EQ(stage->displayState(), platform::Stage::DisplayState::FullScreen);
    EXPECT_EQ(stage->scaleMode(), platform::Stage::ScaleMode::ExactFit);
    EXPECT_TRUE(platform::Ads::ins().initialised());
    EXPECT_EQ(platform::Ads::ins().bannerPosition(), platform::Ads::BOTTOM_RIGHT);
    EXPECT_EQ(stage->frameRate(), 30);
    // The clip is an optional, and the next line dereferences it, so an empty one has to end the
    // test here.
    ASSERT_TRUE(LayerManager::CONTAINER->clipRect().has_value());
    EXPECT_EQ(*LayerManager::CONTAINER->clipRect(), (platform::Rectangle{0, 0, 800, 600}));
    EXPECT_TRUE(Application::scene != nullptr);
    EXPECT_TRUE(Application::render != nullptr);
}

// Compares the pointers themselves: a named layer must be the same object as the numbered one, so
// that a child added through either name lands in one place. The last two names are checked only
// for being there and empty.
TEST_F(MainFixture, NamedLayersAreTheLayerManagersLayers) {
    EXPECT_EQ(GameLayers::GAME_BG, LayerManager::LAYER0);
    EXPECT_EQ(GameLayers::GAME_SOLDIER, LayerManager::LAYER6);
    EXPECT_EQ(GameLayers::DLG, LayerManager::LAYER26);
    ASSERT_TRUE(GameLayers::GAME_CANNON && GameLayers::WARNNING);
    EXPECT_EQ(GameLayers::GAME_CANNON->numChildren(), 0);
    EXPECT_EQ(GameLayers::WARNNING->numChildren(), 0);
}

TEST_F(MainFixture, WithoutLaunchParametersNothingIsQueued) {
    EXPECT_TRUE(LoaderManager::ins().queue().empty());
    EXPECT_TRUE(LoaderManager::ins().group().empty());
}

// The second key press comes while the overlay is already up. It must still report the key as
// handled, and must not put the overlay on the stage a second time.
TEST_F(MainFixture, BackKeyShowsTheOverlayOnceAndStayRemovesIt) {
    const bool prevented1 = platform::NativeApplication::ins().notifyKeyDown(platform::Keys::BACK);
    const bool prevented2 = platform::NativeApplication::ins().notifyKeyDown(platform::Keys::BACK);
    EXPECT_TRUE(prevented1 && prevented2);
    auto overlay = main->myend();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->parent(), stage.get());
    EXPECT_EQ(stage->getChildIndex(overlay.get()), stage->numChildren() - 1); // above everything
    int count = 0;
    // Each comparison adds 0 or 1, so the sum is the number of places the overlay holds among the
    // stage's children.
    for (const auto& c : stage->children()) count += c == overlay;
    EXPECT_EQ(count, 1);
    click(330, 315); // btn_n
    EXPECT_EQ(overlay->parent(), nullptr);
}

TEST_F(MainFixture, TheOverlayIsNamedForScriptsAndTheDump) {
    platform::NativeApplication::ins().notifyKeyDown(platform::Keys::BACK);
    auto overlay = std::dynamic_pointer_cast<platform::MovieClip>(stage->getChildByName("mc_end"));
    // The cast gives null if the child is missing or of another type. Stopping here keeps the next
    // line from using that null.
    ASSERT_EQ(overlay, main->myend());
    ASSERT_NE(overlay->getChildByName("btn_n"), nullptr);
    click(330, 315);
    EXPECT_EQ(stage->getChildByName("mc_end"), nullptr);
}

// The calls made since `before`, by name.
std::vector<std::string> adCallsSince(size_t before) {
    // The record grows at its end, so its earlier size is the index of the first new call: with 2
    // calls before and 3 now, only calls[2] is returned. With no new call the list is empty.
    std::vector<std::string> names;
    const auto& calls = platform::Ads::ins().calls();
    for (size_t i = before; i < calls.size(); ++i) names.push_back(calls[i]["call"].get<std::string>());
    return names;
}

// A desktop has no offer of more games: the overlay's built-in art has no such button, and one
// that a library still draws asks the advertising package for nothing.
TEST_F(MainFixture, OverlayButtonsOtherThanLeaveAskTheAdvertisingPackageForNothing) {
    platform::NativeApplication::ins().notifyKeyDown(platform::Keys::BACK);
    // Counted after the overlay is up, so that only calls caused by the two clicks can show.
    const auto before = platform::Ads::ins().calls().size();
    click(430, 315); // btn_m of the fixture's overlay
    EXPECT_TRUE(adCallsSince(before).empty());
    // btn_m leaves the overlay open, which is why btn_n still has to be clicked before the test
    // ends.
    EXPECT_NE(main->myend()->parent(), nullptr);
    click(330, 315); // btn_n: stay, which asks the package for nothing
    EXPECT_TRUE(adCallsSince(before).empty());
}

// The whole list is compared, so a second call, or another one beside it, fails too. Start-up has
// already recorded calls of its own, hence the count taken first.
TEST_F(MainFixture, MenuKeyAsksForAnInterstitial) {
    const auto before = platform::Ads::ins().calls().size();
    EXPECT_TRUE(platform::NativeApplication::ins().notifyKeyDown(platform::Keys::MENU));
    EXPECT_EQ(adCallsSince(before), std::vector<std::string>{"showInterstitial"});
}

TEST_F(MainFixture, DeactivationMutesOnlyTheGlobalVolume) {
    platform::NativeApplication::ins().notifyDeactivate();
    EXPECT_EQ(platform::SoundMixer::masterVolume(), 0);
    // Besides being checked, this gives the volume back to the tests that follow, since it is
    // shared by the process.
    platform::NativeApplication::ins().notifyActivate();
    EXPECT_EQ(platform::SoundMixer::masterVolume(), 1);
}

// Outside a battle nothing waits: the menus go on under the question and in the background.
TEST_F(MainFixture, OutsideABattleTheQuestionSaysProgressIsSavedAndNothingIsHeld) {
    platform::NativeApplication::ins().notifyKeyDown(platform::Keys::BACK);
    auto info = main->myend()->child<platform::TextField>("info");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->text(), Main::SAVED_TEXT);
    EXPECT_FALSE(BattleHold::held());
    click(330, 315); // btn_n
    // The overlay is closed by now, so this checks going to the background by itself, apart from
    // the question.
    platform::NativeApplication::ins().notifyDeactivate();
    EXPECT_FALSE(BattleHold::held());
    // exists() is asked first, so ins() is reached only when there is a Pause to ask.
    EXPECT_FALSE(Pause::exists() && Pause::ins().isShow());
    platform::NativeApplication::ins().notifyActivate();
}

// An armed spell hides the system pointer for the game's cursor, which sits under the overlay.
TEST_F(MainFixture, ThePointerShowsOverTheExitOverlayAndTheCursorReturnsAfter) {
    Cursor::ins().showCursor("2");
    // Without this starting state the check after the back key would pass even if the overlay did
    // nothing to the pointer.
    ASSERT_TRUE(platform::InputRouter::pointerHidden());
    platform::NativeApplication::ins().notifyKeyDown(platform::Keys::BACK);
    EXPECT_FALSE(platform::InputRouter::pointerHidden());
    EXPECT_FALSE(Cursor::ins().cursorShape->visible());
    click(330, 315); // btn_n
    EXPECT_TRUE(platform::InputRouter::pointerHidden());
    EXPECT_TRUE(Cursor::ins().cursorShape->visible());
    // The cursor is shared, so the spell's cursor is put away before the next test.
    Cursor::ins().hideCursor();
}

// Last: leaving asks the application to end.
TEST_F(MainFixture, LeaveGoesThroughTheExitOffer) {
    platform::NativeApplication::ins().notifyKeyDown(platform::Keys::BACK);
    // Only the request is recorded and the process goes on, which lets the test read it. The
    // overlay isn't closed with btn_n here, so a test added to this suite belongs before this one.
    click(230, 315); // btn_y
    EXPECT_TRUE(platform::NativeApplication::ins().exitRequested());
}

} // namespace

namespace {

// A main object made before it is on the display (as a host may make it) prepares the display
// surface and the advertising package only once it is added, and then starts as usual.
class MainBuiltOffTheDisplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::Clock::setGlobal(std::make_shared<platform::VirtualClock>());
        platform::ClassSpace::own().registerClass("mc_end", makeExitOverlay);
        // The test reads the record from index 0, so calls left by an earlier suite in the same
        // process must be gone.
        platform::Ads::ins().reset();
        stage = platform::Stage::create(800, 600);
        main = Main::create(nullptr);
        // These two values are taken between making the main object and adding it. Once it is
        // added the stage and the call record have changed, and the earlier state can no longer be
        // read.
        beforeAdding = platform::Ads::ins().calls().size();
        wasFullScreen = stage->displayState() == platform::Stage::DisplayState::FullScreen;
        stage->addChild(main);
    }
    static inline std::shared_ptr<platform::Stage> stage;
    static inline std::shared_ptr<Main> main;
    static inline size_t beforeAdding = 0;
    static inline bool wasFullScreen = false;
};

TEST_F(MainBuiltOffTheDisplay, PreparesTheStageAndStartsWhenAdded) {
    EXPECT_EQ(beforeAdding, 0u);
    EXPECT_FALSE(wasFullScreen);
    EXPECT_EQ(stage->align(), "TC");
    EXPECT_EQ(stage->displayState(), platform::Stage::DisplayState::FullScreen);
    EXPECT_EQ(stage->scaleMode(), platform::Stage::ScaleMode::ExactFit);
    const auto& calls = platform::Ads::ins().calls();
    // Guards the two indexed reads below, which also fix the order: the package is initialised
    // before the banner gets its position.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0]["call"], "init");
    EXPECT_EQ(calls[1]["call"], "setBannerPosition");
    EXPECT_EQ(platform::Ads::ins().bannerPosition(), platform::Ads::BOTTOM_RIGHT);
    EXPECT_EQ(Application::MAIN, main.get());
    EXPECT_EQ(Application::STAGE, stage);
}

} // namespace
