/*
 * Plays pointer and key input into a running battle and checks the result in three places: the
 * phase of the gesture, the list of selected harbors and the soldiers set walking. A test places
 * harbors, fills them and runs one frame so that they can be hit, then makes the gesture. No frame
 * runs between an order and its count, so the soldiers sent are still on their way when they are
 * counted. The line and the gesture belong to one shared Line object, so tests that loop over
 * cases cancel it before the next case. The last test separates the pointer used for drawing from
 * the one the game last heard.
 */
#include "BattleLoopFixture.hpp"

#include "modules/core/harbor/PlayerSelection.hpp"
#include "modules/core/line/event/LineEvent.hpp"
#include "platform/core/Dump.hpp"
#include "platform/display/NativeApplication.hpp"
#include "platform/input/PresentedPointer.hpp"

namespace velmora::test {
namespace {

using platform::Modifier;

// Orders given with the pointer beside the two clicks, all through the stage's input: drags
// from a harbor, boxes on the ground, Shift-clicks, Ctrl+A and the right button.
class DragOrders : public BattleLoop {
protected:
    platform::InputRouter& input() { return stage()->input(); }
    // The aim line and the line of a given order are both drawn on this one Graphics, so its
    // bounds serve to check either, and an empty one means that neither is left.
    platform::Graphics& lineGraphics() { return Line::ins().view()->graphics(); }
    const OrderGesture& gesture() { return Line::ins().gesture(); }

    void SetUp() override {
        BattleLoop::SetUp();
        // The counts expected below rest on the default share, and some tests switch to All, so it
        // is set before a test as well as after it.
        registry().chosenShare = OrderShare::DEFAULT;
    }
    void TearDown() override {
        // A failed ASSERT leaves a test at once and skips its own clean-up, so the drawing pointer
        // and any held modifier are cleared here too.
        platform::PresentedPointer::set(std::nullopt);
        input().releaseModifiers();
        registry().chosenShare = OrderShare::DEFAULT;
        BattleLoop::TearDown();
    }

    // Harbors take the pointer where their building is drawn, once the ticker has drawn it.
    void settle() { frame(); }
    void press(double x, double y) {
        input().pointerMove(x, y);
        input().pointerDown(x, y);
    }
    void moveTo(double x, double y) { input().pointerMove(x, y); }
    void release(double x, double y) {
        input().pointerMove(x, y);
        input().pointerUp(x, y);
    }
    // A drag as a hand makes it: press, a few steps on the way, release.
    void drag(double x0, double y0, double x1, double y1) {
        press(x0, y0);
        // Moves in quarters of the way: from (150, 150) to (600, 300) the first step is (262.5,
        // 187.5) and the fourth is the end point itself, so the pointer is already there before
        // the release.
        for (int i = 1; i <= 4; ++i) moveTo(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4);
        release(x1, y1);
    }
    void click(double x, double y) {
        press(x, y);
        release(x, y);
    }
    void rightClick(double x, double y) {
        input().pointerMove(x, y);
        input().pointerDown(x, y, platform::MouseButton::Right);
        input().pointerUp(x, y, platform::MouseButton::Right);
    }
    // Shift is down for the whole of the action, its press, moves and release alike, and is up
    // again before the next step of the test.
    void withShift(const std::function<void()>& act) {
        input().modifierDown(Modifier::Shift);
        act();
        input().modifierUp(Modifier::Shift);
    }

    // Counts the player's soldiers bound for the harbor but not yet standing there. Its own
    // garrison is left out, so the number is what orders have sent, added up over several orders.
    int walkingTo(const std::shared_ptr<Harbor>& h) const {
        const auto& all = ScenarioData::ins().friends;
        return static_cast<int>(std::count_if(all.begin(), all.end(),
                                              [&](const auto& s) { return s->harbor() == h && !s->anchored; }));
    }
    // The soldiers are of side 1, the player's, whatever side the harbor has. Opponents are placed
    // with standing() directly.
    void garrison(const std::shared_ptr<Harbor>& h, int n) {
        for (int i = 0; i < n; ++i) standing(0, 1, h);
    }
    using Harbors = std::vector<std::shared_ptr<Harbor>>;
    // This is the live list, read anew at each check. Comparing it with a Harbors value also
    // compares the order, so {a, b} means that a comes before b.
    const Harbors& selection() { return registry().friendAliance; }
    // Looks the box up by name at each call and gives null while none is on the effect layer,
    // which is how the tests see that it has gone.
    std::shared_ptr<platform::DisplayObject> drawnBox() { return GameLayers::GAME_EFFECT->getChildByName("orderBox"); }
};

TEST_F(DragOrders, ADragFromAHarborToAnotherSendsWhatTwoClicksSend) {
    auto source = base(1, 200, 300);
    auto target = base(-1, 500, 300);
    garrison(source, 6);
    settle();
    press(200, 300);
    moveTo(300, 420);
    // While aiming, the line runs from the source to the pointer, not yet to any harbor.
    EXPECT_EQ(gesture().phase(), OrderGesture::Phase::Dragging);
    EXPECT_EQ(selection(), Harbors{source});
    EXPECT_TRUE(source->showsSelected());
    const auto aim = lineGraphics().bounds();
    // The pointer lies right of and below the source, so the far corner of the line's bounds is
    // its pointer end; the 4 px allow for the thickness of what is drawn.
    EXPECT_NEAR(aim.x + aim.width, 300, 4);
    EXPECT_NEAR(aim.y + aim.height, 420, 4);
    EXPECT_EQ(walkingTo(target), 0) << "nothing leaves before the release";

    moveTo(500, 300);
    release(500, 300);
    EXPECT_EQ(walkingTo(target), 3) << "half of six, as the second click sends";
    EXPECT_EQ(selection(), Harbors{source}) << "the source stays selected for the next order";
    const auto drawn = lineGraphics().bounds();
    EXPECT_NEAR(drawn.x, 200 - 2.5, 0.1);
    // The harbors are 300 px apart and 9 * 33 = 297 is the last whole multiple of 33 within that,
    // so the right edge is expected at 499.5 and not at 500.
    EXPECT_NEAR(drawn.x + drawn.width, 200 + 9 * 33 + 2.5, 0.1) << "the order's line, source to target";
    EXPECT_EQ(gesture().phase(), OrderGesture::Phase::Idle);
}

TEST_F(DragOrders, WhereADragFromAHarborEnds) {
    struct Case {
        const char* name;
        double releaseX, releaseY;
        bool staysSelected;
    };
    // The second release is just 5 px across and 2 px down from the press, but the pointer has
    // been out at (350, 400) in between, so this is a drag that came back and not a press that
    // hardly moved.
    const Case cases[] = {
        {"on the ground: the selection is dropped, as a click there drops it", 650, 500, false},
        {"back on its own harbor: it stays selected, as after a first click", 205, 302, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = base(1, 200, 300);
        auto target = base(-1, 500, 300);
        garrison(source, 4);
        settle();
        press(200, 300);
        moveTo(350, 400);
        moveTo(c.releaseX, c.releaseY);
        release(c.releaseX, c.releaseY);
        EXPECT_EQ(walkingTo(target), 0);
        EXPECT_EQ(source->numFriendsAnchored(), 4);
        EXPECT_EQ(selection().empty(), !c.staysSelected);
        EXPECT_EQ(source->showsSelected(), c.staysSelected);
        EXPECT_TRUE(lineGraphics().empty()) << "the aim line does not stay behind";
        // The next case puts harbors at the same places, so the battle is taken down and the
        // shared line cancelled, or the selection and gesture of this case would reach into it.
        tearDownBattle();
        Line::ins().cancel();
    }
}

TEST_F(DragOrders, APressThatHardlyMovesIsStillAClick) {
    auto source = base(1, 200, 300);
    auto target = base(-1, 500, 300);
    garrison(source, 4);
    settle();
    press(200, 300);
    moveTo(203, 302); // under the distance that makes a drag
    release(203, 302);
    EXPECT_EQ(selection(), Harbors{source});
    press(500, 300);
    moveTo(502, 298);
    release(502, 298);
    // Half of the four soldiers go, so the small move on the target has neither begun a drag nor
    // spoiled the click.
    EXPECT_EQ(walkingTo(target), 2) << "the second click ordered";
    EXPECT_EQ(gesture().phase(), OrderGesture::Phase::Idle);
}

TEST_F(DragOrders, ADragFromAHarborWithoutThePlayersSoldiersDoesNothing) {
    auto mine = base(1, 200, 300);
    auto theirs = base(-1, 500, 300);
    garrison(mine, 4);
    standing(1, -1, theirs);
    settle();
    click(200, 300); // mine is selected
    // Pressed on the opponent's harbor and released on the selected one. Had the press counted as
    // a click, mine would have sent soldiers to theirs; had a drag begun, theirs would have become
    // the selection.
    drag(500, 300, 200, 300);
    EXPECT_EQ(selection(), Harbors{mine}) << "no drag began, and a release elsewhere is no click";
    EXPECT_EQ(walkingTo(theirs), 0);
    EXPECT_EQ(mine->numFriendsAnchored(), 4);
}

TEST_F(DragOrders, SeveralSourcesEachSendTheirOwnShare) {
    auto a = base(1, 150, 150);
    auto b = base(1, 150, 450);
    auto target = base(-1, 600, 300);
    garrison(a, 6);
    garrison(b, 30);
    settle();
    click(150, 150);
    withShift([&] { click(150, 450); });
    EXPECT_EQ(selection(), (Harbors{a, b}));
    EXPECT_TRUE(a->showsSelected());
    EXPECT_TRUE(b->showsSelected());

    // A drag from one source of the selection sends from all of them, each by its own count:
    // half of 6 and at most 10 of 30 (not 10 of the 36 together).
    drag(150, 150, 600, 300);
    EXPECT_EQ(a->numFriendsAnchored(), 3);
    EXPECT_EQ(b->numFriendsAnchored(), 20);
    EXPECT_EQ(walkingTo(target), 13);
    EXPECT_EQ(selection(), (Harbors{a, b}));

    // The same by a click on the target, with every soldier the sources hold.
    registry().chosenShare = OrderShare::Part::All;
    // The sources now hold 3 and 20. With All, both are emptied in one order, so the limit of 10
    // seen with the default share does not hold here.
    click(600, 300);
    EXPECT_EQ(a->numFriendsAnchored(), 0);
    EXPECT_EQ(b->numFriendsAnchored(), 0);
    // The 13 sent by the drag are still walking and count too: 13 + 3 + 20 = 36.
    EXPECT_EQ(walkingTo(target), 36);
}

TEST_F(DragOrders, ADragFromAHarborOutsideTheSelectionSendsFromItAlone) {
    auto a = base(1, 150, 150);
    auto b = base(1, 150, 450);
    auto target = base(-1, 600, 300);
    garrison(a, 4);
    garrison(b, 4);
    settle();
    click(150, 150);
    drag(150, 450, 600, 300);
    EXPECT_EQ(a->numFriendsAnchored(), 4);
    // Half of b's four went, while a kept all of its soldiers although it was the selected harbor
    // when the drag began.
    EXPECT_EQ(b->numFriendsAnchored(), 2);
    EXPECT_EQ(selection(), Harbors{b}) << "the dragged harbor became the selection";
    EXPECT_FALSE(a->showsSelected());
}

TEST_F(DragOrders, ShiftClickAddsASourceAndTakesItOutAgain) {
    auto a = base(1, 150, 150);
    auto b = base(1, 150, 450);
    auto empty = base(1, 400, 450);
    auto target = base(-1, 600, 300);
    garrison(a, 2);
    garrison(b, 2);
    settle();
    // Shift on an empty selection starts one, just as a plain click would.
    withShift([&] { click(150, 150); });
    withShift([&] { click(150, 450); });
    EXPECT_EQ(selection(), (Harbors{a, b}));
    withShift([&] { click(150, 150); });
    EXPECT_EQ(selection(), Harbors{b});
    EXPECT_FALSE(a->showsSelected());
    // A harbor the player cannot send from takes the order, Shift or not.
    withShift([&] { click(400, 450); });
    EXPECT_EQ(selection(), Harbors{b});
    // The harbor is the player's own but holds no soldiers, so it cannot be a source and becomes
    // the destination: b sends half of its two.
    EXPECT_EQ(walkingTo(empty), 1);
    (void)target;
}

TEST_F(DragOrders, ABoxSelectsThePlayersHarborsWithSoldiersInsideIt) {
    auto a = base(1, 150, 150);
    auto b = base(1, 250, 250);
    auto emptyOwn = base(1, 200, 400);
    auto theirs = base(-1, 300, 180);
    auto outside = base(1, 650, 150);
    garrison(a, 2);
    garrison(b, 2);
    garrison(outside, 2);
    standing(1, -1, theirs);
    settle();
    // Selecting the harbor outside first shows two things: that the selection stands while the box
    // is being drawn, and that a box without Shift replaces it.
    click(650, 150);
    press(80, 90);
    moveTo(200, 300);
    moveTo(340, 460);
    // An ASSERT, as the lines after it read the box that exists while boxing.
    ASSERT_EQ(gesture().phase(), OrderGesture::Phase::Boxing);
    auto box = drawnBox();
    ASSERT_TRUE(box) << "the box is drawn while dragging";
    // The box hangs on the effect layer, so its bounds are asked for in the stage's coordinates,
    // the ones the pointer uses.
    const auto shown = box->getBounds(stage().get());
    EXPECT_NEAR(shown.x, 80, 2);
    EXPECT_NEAR(shown.y, 90, 2);
    EXPECT_NEAR(shown.right(), 340, 2);
    EXPECT_NEAR(shown.bottom(), 460, 2);
    EXPECT_EQ(selection(), Harbors{outside}) << "nothing changes before the release";

    release(340, 460);
    // The box spans (80, 90) to (340, 460), so the empty harbor at (200, 400) and the opponent's
    // at (300, 180) lie inside it and are passed over for their soldiers and their side, not for
    // their place.
    EXPECT_EQ(selection(), (Harbors{a, b})) << "not the empty one, not the opponent's, not the one outside";
    EXPECT_TRUE(a->showsSelected());
    EXPECT_TRUE(b->showsSelected());
    EXPECT_FALSE(outside->showsSelected());
    EXPECT_FALSE(drawnBox()) << "the box goes with the release";
    (void)emptyOwn;
}

TEST_F(DragOrders, AShiftBoxAddsAndAnEmptyBoxDropsTheSelection) {
    auto a = base(1, 150, 150);
    auto b = base(1, 600, 450);
    garrison(a, 2);
    garrison(b, 2);
    settle();
    click(150, 150);
    // This box holds b at (600, 450) and not a. The box from (350, 50) to (450, 120) used after it
    // holds no harbor.
    withShift([&] { drag(500, 350, 700, 520); });
    EXPECT_EQ(selection(), (Harbors{a, b}));
    withShift([&] { drag(350, 50, 450, 120); });
    EXPECT_EQ(selection(), (Harbors{a, b})) << "an empty Shift box adds nothing and drops nothing";
    drag(350, 50, 450, 120);
    EXPECT_TRUE(selection().empty()) << "an empty box is a click on the ground";
    EXPECT_FALSE(a->showsSelected());
}

TEST_F(DragOrders, WithASpellChosenAPressOnTheGroundDrawsNoBox) {
    auto a = base(1, 150, 150);
    garrison(a, 2);
    settle();
    links.spellArmed = true;
    press(80, 90);
    moveTo(300, 300);
    EXPECT_EQ(gesture().phase(), OrderGesture::Phase::Idle);
    EXPECT_FALSE(drawnBox());
    release(300, 300);
    // A box from (80, 90) to (300, 300) would have taken in the harbor at (150, 150), so an empty
    // selection also shows that none was at work unseen.
    EXPECT_TRUE(selection().empty());
}

TEST_F(DragOrders, TheRightButtonDropsTheSelectionAndEndsADrag) {
    auto a = base(1, 150, 150);
    auto b = base(1, 300, 300);
    auto target = base(-1, 600, 300);
    garrison(a, 4);
    garrison(b, 4);
    settle();
    click(150, 150);
    withShift([&] { click(300, 300); });
    rightClick(600, 300);
    EXPECT_TRUE(selection().empty());
    EXPECT_FALSE(a->showsSelected());
    EXPECT_FALSE(b->showsSelected());
    EXPECT_EQ(walkingTo(target), 0) << "a right-click on a harbor orders nothing";

    press(150, 150);
    moveTo(400, 300);
    // The left button is still held when the right one goes down. Its later release over the
    // target must then find no drag to finish, or an order would go out.
    input().pointerDown(400, 300, platform::MouseButton::Right);
    EXPECT_EQ(gesture().phase(), OrderGesture::Phase::Idle);
    release(600, 300);
    EXPECT_EQ(walkingTo(target), 0) << "the drag ended with the right button";
    EXPECT_TRUE(lineGraphics().empty());
}

TEST_F(DragOrders, CtrlASelectsEveryHarborOfThePlayersWithSoldiers) {
    auto a = base(1, 150, 150);
    auto b = base(1, 600, 450);
    auto emptyOwn = base(1, 400, 450);
    auto neutral = base(0, 400, 150);
    garrison(a, 1);
    garrison(b, 1);
    // Soldiers on their way are enough for a click to select a harbor, but Ctrl+A also asks that
    // the harbor be the player's, so this one must stay out.
    walking(0, 1, neutral); // the player's soldiers on their way to a harbor not yet theirs
    settle();
    auto& app = platform::NativeApplication::ins();
    app.notifyKeyDown('A');
    EXPECT_TRUE(selection().empty()) << "A alone selects nothing";
    // Keys enter through the application and not through the pointer helpers, and Ctrl comes with
    // the key press itself instead of being held down beforehand.
    app.notifyKeyDown('A', {.ctrl = true});
    EXPECT_EQ(selection(), (Harbors{a, b}));
    EXPECT_TRUE(a->showsSelected());
    EXPECT_TRUE(b->showsSelected());
    (void)emptyOwn;
}

TEST_F(DragOrders, WhileTheGuideRunsOnlyTheTwoClicksWork) {
    BattleLinks::guideRunningReader = [] { return true; };
    auto a = base(1, 150, 150);
    auto b = base(1, 150, 450);
    auto target = base(-1, 600, 300);
    garrison(a, 4);
    garrison(b, 4);
    settle();
    drag(150, 150, 600, 300);
    EXPECT_EQ(walkingTo(target), 0) << "no drag";
    EXPECT_TRUE(selection().empty());
    // The area from (50, 50) to (300, 520) covers both of the player's garrisoned harbors, so a
    // working box would have selected them.
    drag(50, 50, 300, 520);
    EXPECT_TRUE(selection().empty()) << "no box";
    platform::NativeApplication::ins().notifyKeyDown('A', {.ctrl = true});
    EXPECT_TRUE(selection().empty()) << "no Ctrl+A";

    click(150, 150);
    withShift([&] { click(150, 450); });
    EXPECT_EQ(selection(), Harbors{a}) << "Shift changes nothing: the click on b ordered";
    // Half of a's four walk to b, which leaves a with two. The four standing at b are not counted.
    EXPECT_EQ(walkingTo(b), 2);
    rightClick(400, 300);
    EXPECT_EQ(selection(), Harbors{a}) << "no right-click";
    registry().chosenShare = OrderShare::Part::All;
    click(600, 300);
    // All would have sent both of the remaining soldiers; one is half of them, so the chosen share
    // is passed over while the guide runs.
    EXPECT_EQ(walkingTo(target), 1) << "half (of the two left), whatever share was chosen before";
}

TEST_F(DragOrders, ABattleThatEndsMidBoxLeavesNoBoxBehind) {
    auto a = base(1, 150, 150);
    garrison(a, 1);
    settle();
    press(80, 90);
    moveTo(300, 300);
    ASSERT_TRUE(drawnBox());
    LineEvent cancel(LineEvent::CANCEL_ALLIANCE);
    // The event is sent in mid-gesture with the button still down, so the release that follows
    // reaches a gesture that is already idle. A box still open then would have selected the harbor
    // at (150, 150).
    EventManager::MAIL_MAN->dispatchEvent(cancel);
    EXPECT_FALSE(drawnBox());
    EXPECT_EQ(gesture().phase(), OrderGesture::Phase::Idle);
    release(300, 300);
    EXPECT_TRUE(selection().empty());
}

} // namespace
} // namespace velmora::test

namespace velmora::test {
namespace {

// A window presents several pictures a tick and tells, before each, where the real pointer is
// now: the drag's lines and the box are drawn there, while what the gesture decides (its phase,
// its box, the selection, the order) and the state's dump keep to the tick's own pointer.
TEST_F(DragOrders, TheLinesAndTheBoxFollowThePointerOfTheMomentAndTheStateKeepsToTheTicks) {
    struct Case {
        const char* name;
        double pressX, pressY; // on the source harbor, or on the ground for a box
        bool box;
    };
    const Case cases[] = {
        {"a drag's line from the harbor", 200, 300, false},
        {"a box on the ground", 80, 90, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = base(1, 200, 300);
        auto target = base(-1, 500, 300);
        garrison(source, 6);
        settle();
        press(c.pressX, c.pressY);
        moveTo(300, 420); // the last pointer the game heard
        ASSERT_EQ(gesture().phase(), c.box ? OrderGesture::Phase::Boxing : OrderGesture::Phase::Dragging);
        // Gives the lower right corner of what is drawn. That is the pointer's end in both cases,
        // since the pointers used stay right of and below the press. In the box case it may be
        // called while boxing only, as there is no box to read otherwise.
        const auto drawnEnd = [&] {
            const auto r = c.box ? drawnBox()->getBounds(stage().get()) : lineGraphics().bounds();
            return platform::Point{r.right(), r.bottom()};
        };
        // Both are taken before the drawing pointer is set, so the comparisons below would show
        // any trace of it in the dump or in the gesture's box.
        const auto state = platform::Dump::ins().build();
        const auto tickBox = gesture().box();

        // No input and no frame comes between this and the next check, so the picture has to
        // follow the drawing pointer by itself.
        platform::PresentedPointer::set(platform::Point{420, 480});
        EXPECT_NEAR(drawnEnd().x, 420, 4) << "drawn where the pointer is now";
        EXPECT_NEAR(drawnEnd().y, 480, 4);
        EXPECT_EQ(platform::Dump::ins().build(), state) << "the state is the tick's";
        EXPECT_EQ(gesture().box(), tickBox);
        EXPECT_EQ(walkingTo(target), 0);

        // The next tick hears a move short of where the pointer was drawn: the picture stays
        // with the pointer of the moment, the state follows the tick.
        moveTo(310, 430);
        EXPECT_NEAR(drawnEnd().x, 420, 4);
        // The box of the gesture has moved on to the tick's 310 while the drawn one still ends at
        // 420. The check uses exact equality, as this edge is the pointer's own coordinate.
        if (c.box) EXPECT_DOUBLE_EQ(gesture().box()->right(), 310);

        // Without a drawing pointer the picture falls back at once to the last move heard, (310,
        // 430), again with no frame run.
        platform::PresentedPointer::set(std::nullopt);
        EXPECT_NEAR(drawnEnd().x, 310, 4) << "without a pointer of the moment, the tick's pointer";
        EXPECT_NEAR(drawnEnd().y, 430, 4);

        platform::PresentedPointer::set(platform::Point{490, 310});
        release(c.box ? 340 : 500, c.box ? 460 : 300);
        // Half of the six soldiers, as in a drag with no drawing pointer set.
        if (!c.box) EXPECT_EQ(walkingTo(target), 3) << "the order goes where the tick released it";
        EXPECT_EQ(gesture().phase(), OrderGesture::Phase::Idle);
        // The drawing pointer is cleared before the next case, which would otherwise draw its line
        // or box towards (490, 310). The harbors leave the store because the next case places its
        // own at the same spots.
        platform::PresentedPointer::set(std::nullopt);
        Line::ins().cancel();
        ScenarioData::ins().harborStore.clear();
    }
}

} // namespace
} // namespace velmora::test
