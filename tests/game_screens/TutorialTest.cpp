#include "ScreensFixture.hpp"

#include "guid/GuidEvent.hpp"
#include "modules/ScreenDumps.hpp"
#include "modules/core/spell/SpellData.hpp"
#include "platform/core/Dump.hpp"

namespace velmora::screens_test {
namespace {

// Something on the battlefield under the mask that counts the clicks that reach it.
class Target : public platform::Sprite {
public:
    int clicks = 0;
    Target() {
        // Covers the whole 800x600 field, so a click that is not counted was stopped by the mask
        // and did not merely miss.
        graphics().beginFill(0x00FF00);
        graphics().drawRect(0, 0, 800, 600);
        graphics().endFill();
        on(platform::MouseEvent::CLICK, this, &Target::onClick);
    }
    void onClick(platform::MouseEvent&) { ++clicks; }
};

class TutorialTest : public ScreensTest {
protected:
    Guid& guid() { return Guid::ins(); }
    // Listeners have run by the time the dispatch returns, which lets a test read curStep()
    // straight after sending.
    void send(int id, double x, double y) {
        GuidEvent e(GuidEvent::STEP, id, x, y);
        EventManager::MAIL_MAN->dispatchEvent(e);
    }
};

TEST_F(TutorialTest, StepsFollowTheEventsThatNameThemAnyStepReplacingAnyOther) {
    guid().show();
    struct Case {
        int id;
        double x, y;
    };
    // The order of the first level: start, own base, another base, the open field, a spell.
    for (const Case c : {Case{0, 430, 380}, Case{1, 230, 270}, Case{2, 470, 300}, Case{1, 230, 270},
                         Case{3, 167, 575}, Case{4, 330, 470}}) {
        SCOPED_TRACE(c.id);
        send(c.id, c.x, c.y);
        const auto& step = guid().curStep();
        ASSERT_TRUE(step);
        EXPECT_EQ(step->number(), c.id);
        // Beneath the tips and bubbles that pop up over the battle, so they show whole.
        EXPECT_EQ(step->parent(), GameLayers::TIP.get());
        EXPECT_EQ(GameLayers::TIP->getChildIndex(step.get()), 0);
        // The picture at its point, the highlight its `frame` in stage coordinates.
        EXPECT_EQ(step->highlight(), (platform::Rectangle{c.x + 10, c.y + 10, 60, 40}));
        int steps = 0;
        for (const auto& child : GameLayers::TIP->children()) steps += std::dynamic_pointer_cast<Step>(child) != nullptr;
        EXPECT_EQ(steps, 1);
    }
}

TEST_F(TutorialTest, OnlyTheHighlightTakesClicks) {
    auto target = std::make_shared<Target>();
    GameLayers::GAME_HARBOR->addChild(target);
    guid().show();
    send(1, 230, 270); // highlight 240..300 x 280..320
    for (auto [x, y] : std::vector<std::pair<double, double>>{{10, 10}, {239, 300}, {301, 300}, {270, 279},
                                                               {270, 321}, {790, 590}, {100, 300}})
        clickAt(x, y);
    EXPECT_EQ(target->clicks, 0);
    clickAt(270, 300);
    clickAt(241, 281);
    EXPECT_EQ(target->clicks, 2);
    GameLayers::GAME_HARBOR->removeChild(target.get());
}

// The guide never keeps the player from stopping the battle: the war bar's pause and help
// buttons stay open through every step's mask, and nothing else of the bar does.
TEST_F(TutorialTest, PauseAndHelpStayOpenThroughTheMask) {
    auto target = std::make_shared<Target>();
    GameLayers::GAME_HARBOR->addChild(target);
    guid().show();
    send(1, 230, 270);
    WarBar::ins().show(); // the bar shown after the step still opens its buttons in that step
    // Beside the buttons, between them, below them and on the logo, the mask holds.
    for (auto [x, y] : std::vector<std::pair<double, double>>{{5, 20}, {55, 20}, {30, 35}, {105, 20}, {760, 20}})
        clickAt(x, y);
    EXPECT_EQ(target->clicks, 0);
    EXPECT_TRUE(platform::WebOpener::ins().opened().empty());
    send(3, 167, 575);
    click(WarBar::ins(), "pause");
    EXPECT_TRUE(Pause::ins().isShow());
    Pause::ins().hide();
    click(WarBar::ins(), "help");
    EXPECT_TRUE(Help::ins().isShow());
    Help::ins().hide();
    // With the battle over, the next battle's steps have nothing more open.
    WarBar::ins().hide();
    send(2, 470, 300);
    click(WarBar::ins(), "pause");
    EXPECT_FALSE(Pause::ins().isShow());
    GameLayers::GAME_HARBOR->removeChild(target.get());
}

// A screen over the battle is neither covered nor masked by the step: the step goes while the
// battle is held and comes back as it was.
TEST_F(TutorialTest, TheStepGivesWayToAScreenOverTheBattle) {
    guid().show();
    WarBar::ins().show();
    send(1, 230, 270);
    click(WarBar::ins(), "pause");
    ASSERT_TRUE(Pause::ins().isShow());
    ASSERT_TRUE(guid().curStep());
    EXPECT_FALSE(guid().curStep()->visible());
    runFor(1000);
    click(Pause::ins(), "resumeBtn"); // under the step's mask, were it there
    runFor(400);
    EXPECT_FALSE(Pause::ins().isShow());
    ASSERT_TRUE(guid().curStep());
    EXPECT_TRUE(guid().curStep()->visible());
    EXPECT_EQ(guid().curStep()->number(), 1);
    // A step that comes while the battle is held waits out of sight too.
    BattleHold::hold(BattleHold::By::ExitQuestion);
    send(2, 470, 300);
    EXPECT_FALSE(guid().curStep()->visible());
    BattleHold::release(BattleHold::By::ExitQuestion);
    EXPECT_TRUE(guid().curStep()->visible());
}

// The step that points at the spells stands over the war bar, where the spells' tips show: a
// tip is drawn over the step, whichever of the two came first, so it can be read.
TEST_F(TutorialTest, ASpellsTipShowsOverTheStep) {
    guid().show();
    auto& tip = GenericTip::ins();
    for (bool tipFirst : {false, true}) {
        SCOPED_TRACE(tipFirst ? "the tip first" : "the step first");
        if (!tipFirst) send(3, 167, 575);
        tip.show({std::string("FLAME RING"), platform::Point{200, 570}});
        if (tipFirst) send(3, 167, 575);
        ASSERT_TRUE(tip.isShow());
        ASSERT_TRUE(guid().curStep());
        ASSERT_EQ(tip.view()->parent(), guid().curStep()->parent());
        EXPECT_GT(GameLayers::TIP->getChildIndex(tip.view().get()), GameLayers::TIP->getChildIndex(guid().curStep().get()));
        tip.hide();
    }
}

TEST_F(TutorialTest, AStepOutOfRangeRemovesTheShownOneAndShowsNothing) {
    guid().show();
    send(2, 470, 300);
    ASSERT_TRUE(guid().curStep());
    // Steps run from 0 to 4 here, so 5 and -1 are the nearest numbers outside at each end.
    send(5, 0, 0);
    EXPECT_FALSE(guid().curStep());
    send(-1, 0, 0);
    EXPECT_FALSE(guid().curStep());
    send(4, 330, 470);
    EXPECT_TRUE(guid().curStep());
}

TEST_F(TutorialTest, IdleBeforeShowAndAfterHide) {
    send(0, 430, 380);
    EXPECT_FALSE(guid().curStep());
    guid().show();
    send(0, 430, 380);
    ASSERT_TRUE(guid().curStep());
    guid().hide();
    EXPECT_FALSE(guid().curStep());
    EXPECT_FALSE(guid().listening());
    for (const auto& child : GameLayers::TIP->children()) EXPECT_FALSE(std::dynamic_pointer_cast<Step>(child));
    send(3, 167, 575);
    EXPECT_FALSE(guid().curStep());
}

TEST_F(TutorialTest, TheBattlesOwnStepEventsReachTheGuide) {
    guid().show();
    BattleLinks::sendGuidStep(3, 167, 575);
    ASSERT_TRUE(guid().curStep());
    EXPECT_EQ(guid().curStep()->number(), 3);
}

TEST_F(TutorialTest, ASecondGuideIsRefused) {
    // Creates the shared guide, so the one built below is the second and its constructor throws.
    Guid::ins();
    try {
        Guid again;
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Guid has already existed");
    }
}

class ScreenDumpTest : public ScreensTest {};

TEST_F(ScreenDumpTest, SectionsReadTheLiveScreensAndRecords) {
    registerScreenDumps();
    level(2)->open = true;
    level(1)->win = true;
    level(1)->stars = 2;
    ProfileData::ins().order = 1;
    Select::ins().show();
    Guid::ins().show();
    BattleLinks::sendGuidStep(2, 470, 300);
    auto dump = platform::Dump::ins().build();

    EXPECT_EQ(dump["screens"]["Select"], true);
    EXPECT_EQ(dump["screens"]["Result"], false);
    EXPECT_EQ(dump["screens"]["TopBar"], true);
    EXPECT_EQ(dump["profile"]["order"], 1);
    ASSERT_EQ(dump["levels"].size(), 27u);
    EXPECT_EQ(dump["levels"][1]["win"], true);
    EXPECT_EQ(dump["levels"][1]["stars"], 2);
    EXPECT_EQ(dump["levels"][2]["open"], true);
    EXPECT_EQ(dump["levels"][3]["open"], false);
    for (const char* key : {"id", "open", "win", "stars", "hardness", "kill", "loss", "time"})
        EXPECT_TRUE(dump["levels"][0].contains(key)) << key;
    EXPECT_EQ(dump["tutorial"]["listening"], true);
    EXPECT_EQ(dump["tutorial"]["step"], 2);

    // Index 2 is shown as level 3, since levels are indexed from 0 and numbered from 1.
    BattleLinks::setCurrentScenario(level(2));
    WarBar::ins().show();
    // Goes 50 ms past the third second, so the clock has counted 3 and not yet 4.
    runFor(3050);
    dump = platform::Dump::ins().build();
    EXPECT_EQ(dump["warBar"]["isShow"], true);
    EXPECT_EQ(dump["warBar"]["time"], 3);
    EXPECT_EQ(dump["warBar"]["num"], 3);
    EXPECT_EQ(dump["warBar"]["counts"].size(), SpellData::ins().spellStore.size());
    EXPECT_EQ(dump["screens"]["TopBar"], false);
}

// On a screen that shows more than the stage, the step's shade and its mask go on over the
// ground beside the stage: shaded there as on the stage, and taking no click meant for it.
// Shown before or after the change of size, and back on a stage-sized screen, nothing is left.
TEST_F(TutorialTest, TheShadeAndTheMaskCoverTheWholeScreen) {
    struct Case {
        const char* name;
        int windowW, windowH;
        platform::Rectangle visible;
        platform::Point beside; // on the ground off the stage
    };
    const Case cases[] = {
        {"a wide screen", 1920, 1080, {-400.0 / 3, 0, 3200.0 / 3, 600}, {-100, 300}},
        {"a tall screen", 1080, 1920, {0, -1600.0 / 9 - 200, 800, 600 + 2 * (1600.0 / 9 + 200)}, {400, 700}},
    };
    auto ground = std::make_shared<Target>();
    ground->graphics().clear();
    ground->graphics().beginFill(0x00FF00);
    ground->graphics().drawRect(-2000, -2000, 5000, 5000);
    ground->graphics().endFill();
    GameLayers::GAME_HARBOR->addChild(ground);
    guid().show();
    for (const auto& c : cases) {
        for (const bool stepFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (stepFirst ? ", the step shown first" : ", the step shown after"));
            if (stepFirst) send(1, 230, 270);
            stage()->notifyResize(c.windowW, c.windowH, c.visible, {0, 0, 800, 600});
            if (!stepFirst) send(1, 230, 270);
            const auto& step = guid().curStep();
            ASSERT_TRUE(step);
            auto beside = step->getChildByName("beside");
            ASSERT_TRUE(beside);
            const auto shaded = beside->getBounds(stage().get()).unite({0, 0, 800, 600});
            EXPECT_NEAR(shaded.x, c.visible.x, 0.01);
            EXPECT_NEAR(shaded.y, c.visible.y, 0.01);
            EXPECT_NEAR(shaded.right(), c.visible.right(), 0.01);
            EXPECT_NEAR(shaded.bottom(), c.visible.bottom(), 0.01);
            EXPECT_TRUE(beside->hitTestPoint(c.beside.x, c.beside.y, true)) << "shaded beside the stage";
            EXPECT_FALSE(beside->hitTestPoint(400, 300, true)) << "the stage has the picture's own shade";
            clickAt(c.beside.x, c.beside.y);
            EXPECT_EQ(ground->clicks, 0) << "the mask holds beside the stage";
            clickAt(270, 300);
            EXPECT_EQ(ground->clicks, 1) << "the highlight still takes the click";
            ground->clicks = 0;
            stage()->notifyResize(800, 600, {0, 0, 800, 600}, {0, 0, 800, 600});
            EXPECT_TRUE(guid().curStep()->getChildByName("beside")->getBounds(stage().get()).isEmpty())
                << "nothing beside a stage-sized screen";
        }
    }
    guid().hide();
    GameLayers::GAME_HARBOR->removeChild(ground.get());
}

} // namespace
} // namespace velmora::screens_test
