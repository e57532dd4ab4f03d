/*
 * Checks the pause screen: it freezes the battle, turns sound and music on or off, and leads back
 * to the battle, to the level select or into the same level again. Showing it sets
 * MovieRender::pause, and the flag is cleared only when the closing fade has ended, whichever
 * button was chosen. The switches act on the top bar's state, which outlives the pause screen and
 * is also written to the desktop settings. A fake battle records its show and hide calls, so the
 * tests can compare the exact order of events.
 */
#include "ScreensFixture.hpp"

#include "display/movieclip/SMovieClip.hpp"
#include "manager/resManager/ResManager.hpp"
#include "manager/soundManger/SoundManager.hpp"
#include "platform/store/DesktopSettings.hpp"

namespace velmora::screens_test {
namespace {

class PauseScreenTest : public ScreensTest {
protected:
    Pause& screen() { return Pause::ins(); }
    // Shows the screen and waits until it is fully visible. The fade is over by 850 ms, so 900
    // leaves a little room.
    void showScreen() {
        screen().show();
        runFor(900);
    }
    // A node playing an endless 10-frame animation, as every walking soldier does.
    std::shared_ptr<SMovieClip> walker() {
        const std::string name = "test.screens.walker";
        // The class has to be registered before the next line, which creates the clip by that name
        // and hands its frames to SMovieClip for play().
        platform::ClassSpace::own().registerClass(name, [] { return box("", 0, 0, 10, 10, 10); });
        SMovieClip::addFrames(name, ResManager::ins().getResObjectAs<platform::MovieClip>(name));
        auto node = std::make_shared<SMovieClip>();
        GameLayers::GAME_SOLDIER->addChild(node);
        node->play(name);
        return node;
    }
};

TEST_F(PauseScreenTest, BattleStandsStillWhileShownAndGoesOnAfterResume) {
    auto node = walker();
    WarBar::ins().show();
    runFor(300);
    const unsigned before = node->currentFrame();
    // Proves that the walker was moving at all; otherwise standing still during the pause would
    // mean nothing.
    EXPECT_NE(before, 1u);

    screen().show();
    EXPECT_TRUE(MovieRender::pause);
    EXPECT_EQ(screen().view()->parent(), GameLayers::UI.get());
    const unsigned frozen = node->currentFrame();
    const int clock = WarBar::ins().time();
    runFor(3000);
    EXPECT_EQ(node->currentFrame(), frozen);
    EXPECT_EQ(WarBar::ins().time(), clock); // the battle clock stands too

    click(screen(), "resumeBtn");
    EXPECT_EQ(sounds(Music::BUTTON_CLICK), 1);
    EXPECT_TRUE(MovieRender::pause); // until the fade has ended
    runFor(350);
    EXPECT_FALSE(screen().isShow());
    EXPECT_FALSE(MovieRender::pause);
    runFor(100);
    EXPECT_NE(node->currentFrame(), frozen);
    node->destroy();
}

TEST_F(PauseScreenTest, FadesInAfterHalfASecond) {
    screen().show();
    EXPECT_DOUBLE_EQ(screen().view()->alpha(), 0);
    // The screen stays fully transparent at 450 ms and is opaque at 850, so a short wait comes
    // before the fade itself.
    runFor(450);
    EXPECT_DOUBLE_EQ(screen().view()->alpha(), 0);
    runFor(400);
    EXPECT_DOUBLE_EQ(screen().view()->alpha(), 1);
}

TEST_F(PauseScreenTest, TheBackdropTakesClicksMeantForTheBattlefield) {
    int fieldClicks = 0;
    struct Counter : platform::Object {
        int* n;
        void on(platform::MouseEvent&) { ++*n; }
    };
    auto counter = std::make_shared<Counter>();
    counter->n = &fieldClicks;
    battle->field->on(platform::MouseEvent::CLICK, counter.get(), &Counter::on);
    // The first click shows that the battlefield does listen at this spot, so the unchanged count
    // later is the backdrop's doing.
    clickAt(100, 100);
    EXPECT_EQ(fieldClicks, 1);
    showScreen();
    clickAt(100, 100);
    EXPECT_EQ(fieldClicks, 1);
}

TEST_F(PauseScreenTest, SwitchesFollowTheTopBarWhenShown) {
    auto& top = TopBar::ins();
    // The button and the volume are set directly, without a click, so the pause screen has to read
    // the top bar's state when it is shown. Index 0 of a switch is off and index 1 is on.
    top.soundBtn->setSelected(true);
    top.soundVolume = 0;
    showScreen();
    EXPECT_EQ(screen().soundTab->currentIndex(), 0);
    EXPECT_EQ(screen().musicTab->currentIndex(), 1);
    EXPECT_TRUE(screen().soundTab->tabList()[0]->selected());
    EXPECT_FALSE(screen().soundTab->tabList()[1]->selected());
}

TEST_F(PauseScreenTest, TurningSoundOffHereLeavesTheTopBarMutedAfterTheBattle) {
    WarBar::ins().show(); // the top bar goes away for the battle
    EXPECT_FALSE(TopBar::ins().isShow());
    showScreen();
    click(screen(), "soundTab.tab0");
    EXPECT_EQ(sounds(Music::BUTTON_CLICK), 1);
    EXPECT_TRUE(TopBar::ins().soundBtn->selected());
    EXPECT_DOUBLE_EQ(TopBar::ins().soundVolume, 0);
    click(screen(), "musicTab.tab0");
    EXPECT_TRUE(TopBar::ins().musicBtn->selected());
    EXPECT_DOUBLE_EQ(TopBar::ins().musicVolume, 0);
    click(screen(), "musicTab.tab1");
    EXPECT_FALSE(TopBar::ins().musicBtn->selected());
    EXPECT_DOUBLE_EQ(TopBar::ins().musicVolume, 1);

    click(screen(), "quitBtn");
    WarBar::ins().hide(); // as the battle's end does
    runFor(400);
    // The top bar was hidden while the switches were turned. It must come back with sound still
    // off and music on again.
    EXPECT_TRUE(TopBar::ins().isShow());
    EXPECT_TRUE(TopBar::ins().soundBtn->selected());
    EXPECT_DOUBLE_EQ(TopBar::ins().soundVolume, 0);
    EXPECT_FALSE(TopBar::ins().musicBtn->selected());
}

// Every switch the player turns, on the pause screen or the top bar, is kept for the next start.
TEST_F(PauseScreenTest, TheSwitchesAreKeptInTheDesktopSettings) {
    const std::string file = (storeDir / "settings.json").string();
    std::ostringstream said;
    auto& settings = platform::DesktopSettings::ins();
    // Points the shared settings at a file in the test's store directory and sends their messages
    // to a local stream, which must stay empty.
    settings.use(file, said);
    // Reads the file anew on each call, so every check sees what has really been written. A
    // missing key counts as switched on.
    auto kept = [&] {
        auto doc = nlohmann::json::parse(std::ifstream(file), nullptr, false);
        return std::make_pair(doc.value("sound", true), doc.value("music", true));
    };
    showScreen();
    click(screen(), "soundTab.tab0");
    EXPECT_EQ(kept(), std::make_pair(false, true));
    click(screen(), "musicTab.tab0");
    EXPECT_EQ(kept(), std::make_pair(false, false));
    click(screen(), "soundTab.tab1");
    EXPECT_EQ(kept(), std::make_pair(true, false));
    screen().hide();
    TopBar::ins().show();
    // Music was turned off on the pause screen, so this click turns it on again: both places
    // change one and the same state.
    click(TopBar::ins(), "musicBtn");
    EXPECT_EQ(kept(), std::make_pair(true, true));
    click(TopBar::ins(), "soundBtn");
    EXPECT_EQ(kept(), std::make_pair(false, true));
    EXPECT_EQ(said.str(), "");
    // The settings are a singleton, so they are released from this test's file and local stream
    // before the test ends.
    settings.reset();
}

TEST_F(PauseScreenTest, RollingOverATabPlaysTheOverSoundTheButtonsDoNot) {
    showScreen();
    // The pointer is first parked away from the controls and the log emptied, so that the next
    // move enters the tab and its sound is the only one counted.
    movePointer(10, 10);
    soundLog().clear();
    const auto tab = centreOf(find(screen().view(), "musicTab.tab1"));
    movePointer(tab.x, tab.y);
    EXPECT_EQ(sounds(Music::BUTTON_OVER), 1);
    const auto quit = centreOf(find(screen().view(), "quitBtn"));
    movePointer(quit.x, quit.y);
    // Still 1: moving on to the quit button added nothing.
    EXPECT_EQ(sounds(Music::BUTTON_OVER), 1);
}

TEST_F(PauseScreenTest, QuitLeadsToTheLevelSelectAndEndsTheGuide) {
    Guid::ins().show();
    BattleLinks::sendGuidStep(1, 230, 270);
    ASSERT_TRUE(Guid::ins().curStep());
    // Hidden beforehand, so that finding the background shown later proves that quitting brought
    // it back.
    BG::ins().hide();
    battle->show();
    showScreen();
    // The step's mask covers the panel too, so the click goes straight to the button.
    clickButton(screen().quitBtn);
    EXPECT_EQ(battle->calls.back(), "hide");
    EXPECT_FALSE(battle->isShow());
    // Checked before any time passes: the level select stands there at once, while the pause
    // screen is still fading out.
    EXPECT_TRUE(Select::ins().isShow());
    EXPECT_TRUE(BG::ins().isShow());
    EXPECT_FALSE(Guid::ins().listening());
    EXPECT_FALSE(Guid::ins().curStep());
    // The teardown's cancel broadcast would send step 3: nobody shows it.
    BattleLinks::sendGuidStep(3, 167, 575);
    EXPECT_FALSE(Guid::ins().curStep());
    runFor(350);
    EXPECT_FALSE(screen().isShow());
    EXPECT_FALSE(MovieRender::pause);
}

TEST_F(PauseScreenTest, RestartRunsTheSameLevelAgainWithoutTheGuide) {
    BattleLinks::setCurrentScenario(level(0));
    // The fake controller starts the guide on level 0, as the real one does.
    struct GuidingBattle : FakeBattle {
        void show() override {
            FakeBattle::show();
            Guid::ins().show();
            BattleLinks::sendGuidStep(0, 430, 380);
        }
    };
    auto guiding = std::make_shared<GuidingBattle>();
    BattleLink::use(guiding);
    guiding->show();
    ASSERT_TRUE(Guid::ins().curStep());
    showScreen();
    // Drops the first start from the record, so the comparison below holds only what restart does.
    guiding->calls.clear();
    clickButton(screen().restartBtn);
    EXPECT_EQ(guiding->calls, (std::vector<std::string>{"hide", "show:0"}));
    EXPECT_TRUE(guiding->isShow());
    // Restart calls show() again, and that starts the guide anew in this fake. Ending the guide
    // only before the new battle would leave it listening here.
    EXPECT_FALSE(Guid::ins().listening());
    EXPECT_FALSE(Guid::ins().curStep());
    EXPECT_TRUE(MovieRender::pause); // the new battle stands still until the fade ends
    runFor(350);
    EXPECT_FALSE(MovieRender::pause);
    EXPECT_FALSE(screen().isShow());
}

TEST_F(PauseScreenTest, OnlyTheFirstOfResumeQuitAndRestartActs) {
    battle->show();
    showScreen();
    click(screen(), "quitBtn");
    click(screen(), "restartBtn"); // during the fade: would start a battle under the level select
    click(screen(), "resumeBtn");
    runFor(400);
    // The list holds one start and the hide from quitting. A restart taken during the fade would
    // have added another "show:0".
    EXPECT_EQ(battle->calls, (std::vector<std::string>{"show:0", "hide"}));
    EXPECT_FALSE(battle->isShow());
    EXPECT_TRUE(Select::ins().isShow());
    // Shown again, it takes a choice again.
    battle->show();
    // Showing the screen again must lift the block on further choices, or its buttons would stay
    // dead after the first use.
    showScreen();
    click(screen(), "restartBtn");
    EXPECT_EQ(battle->calls.back(), "show:0");
}

TEST_F(PauseScreenTest, ASecondPauseScreenIsRefusedWithItsOwnMessage) {
    // Makes sure the one allowed instance exists, so that the constructor below has something to
    // refuse.
    Pause::ins();
    try {
        Pause again;
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Setting has already existed");
    }
}

} // namespace
} // namespace velmora::screens_test
