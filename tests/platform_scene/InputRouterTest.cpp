/*
 * Feeds pointer, wheel and modifier calls straight to a stage's InputRouter and compares the
 * events heard with exact strings. The router looks for the target from the topmost object down,
 * sends roll events to objects that leave or join the chain from stage to target, and bubbles
 * presses, releases and clicks from the target up. A press or release at a new position counts as
 * a move first, so its roll events come before the button event. take() returns the log and
 * empties it, and is also used to discard events that lead up to the step under test.
 */
#include <gtest/gtest.h>

#include "EventLog.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/InputRouter.hpp"

using namespace platform;

namespace {

// Leaves out MOUSE_OVER, MOUSE_OUT, MOUSE_MOVE and the wheel, so those do not show in the expected
// strings unless a test watches them itself.
const std::vector<std::string> ALL_POINTER = {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK,
                                              MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT};

// The rectangle starts at the panel's own origin and only the position moves it. For an unscaled,
// unturned panel directly on the stage, a stage point minus (x, y) is therefore the local point.
std::shared_ptr<Sprite> panel(const std::string& name, double x, double y, double w, double h, double alpha = 1) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->graphics().beginFill(0x336699, alpha);
    s->graphics().drawRect(0, 0, w, h);
    s->setX(x);
    s->setY(y);
    return s;
}

} // namespace

// stage > button (at 100,100, 100x50) > icon (at 10,10 in the button, 20x20)
//       > other (at 400,100, 50x50)
class Pointer : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = Stage::create();
    std::shared_ptr<Sprite> button = panel("button", 100, 100, 100, 50);
    std::shared_ptr<Sprite> icon = panel("icon", 10, 10, 20, 20);
    std::shared_ptr<Sprite> other = panel("other", 400, 100, 50, 50);
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
    InputRouter& input = stage->input();

    void SetUp() override {
        stage->setName("stage");
        button->addChild(icon);
        stage->addChild(button);
        stage->addChild(other);
        for (auto* o : {static_cast<DisplayObject*>(stage.get()), static_cast<DisplayObject*>(button.get()),
                        static_cast<DisplayObject*>(icon.get()), static_cast<DisplayObject*>(other.get())})
            log->watch(*o, ALL_POINTER);
    }
    std::string take() {
        std::string s = log->joined();
        log->entries.clear();
        return s;
    }
};

TEST_F(Pointer, PressReleaseClickBubbleFromTheTarget) {
    input.pointerMove(115, 115); // over the icon
    // Roll overs run from the outermost object inwards, the opposite way to the bubble.
    EXPECT_EQ(take(), "rollOver:stage rollOver:button rollOver:icon");
    input.pointerDown(115, 115);
    EXPECT_EQ(take(), "mouseDown:icon mouseDown:button mouseDown:stage");
    input.pointerUp(116, 116);
    EXPECT_EQ(take(), "mouseUp:icon mouseUp:button mouseUp:stage click:icon click:button click:stage");
}

TEST_F(Pointer, RollOutAndOverOnlyForObjectsLeavingOrJoiningTheChain) {
    input.pointerMove(115, 115);
    take();
    input.pointerMove(180, 140); // still in the button, off the icon
    EXPECT_EQ(take(), "rollOut:icon");
    input.pointerMove(181, 141);
    EXPECT_EQ(take(), "") << "no roll events while the chain stays the same";
    // The stage is in both chains, so only the button leaves and only `other` joins.
    input.pointerMove(420, 120);
    EXPECT_EQ(take(), "rollOut:button rollOver:other");
    input.pointerMove(700, 500);
    EXPECT_EQ(take(), "rollOut:other");
}

TEST_F(Pointer, MouseOverAndOutBubbleWhenTheTargetChanges) {
    log->watch(*stage, {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT});
    input.pointerMove(115, 115);
    take();
    input.pointerMove(180, 140); // icon -> button
    // On a change of target, mouseOut bubbles from the old one, then come the rolls, then
    // mouseOver bubbles from the new one.
    EXPECT_EQ(take(), "mouseOut:stage rollOut:icon mouseOver:stage");
    log->watch(*icon, {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT});
    // The icon now listens for mouseOut as well, but the old target is the button, and its bubble
    // goes up to the stage, not down to the icon.
    input.pointerMove(115, 115);
    EXPECT_EQ(take(), "mouseOut:stage rollOver:icon mouseOver:icon mouseOver:stage");
}

TEST_F(Pointer, ReleaseElsewhereIsNoClickButReachesTheStage) {
    input.pointerDown(115, 115);
    take();
    // The press was on the icon, so this release on `other` makes no click, not even on the stage,
    // which is an ancestor of both.
    input.pointerUp(420, 120);
    EXPECT_EQ(take(), "rollOut:icon rollOut:button rollOver:other mouseUp:other mouseUp:stage");
    input.pointerDown(420, 120);
    take();
    input.pointerUp(700, 500); // over nothing: on the stage itself
    EXPECT_EQ(take(), "rollOut:other mouseUp:stage");
}

TEST_F(Pointer, PressOnEmptyStageTargetsTheStage) {
    EXPECT_EQ(input.hitTarget(700, 500), stage);
    input.pointerDown(700, 500);
    input.pointerUp(700, 500);
    EXPECT_EQ(take(), "rollOver:stage mouseDown:stage mouseUp:stage click:stage");
}

TEST_F(Pointer, MouseChildrenFalseMakesTheContainerTheTarget) {
    button->setMouseChildren(false);
    input.pointerMove(115, 115);
    EXPECT_EQ(take(), "rollOver:stage rollOver:button");
    input.pointerDown(115, 115);
    input.pointerUp(115, 115);
    EXPECT_EQ(take(), "mouseDown:button mouseDown:stage mouseUp:button mouseUp:stage click:button click:stage");
}

TEST_F(Pointer, MouseEnabledFalseLetsThePointerThroughButNotPastChildren) {
    icon->setMouseEnabled(false);
    EXPECT_EQ(input.hitTarget(115, 115), button) << "the icon is transparent: what is below takes it";
    icon->setMouseEnabled(true);
    button->setMouseEnabled(false);
    EXPECT_EQ(input.hitTarget(115, 115), icon) << "children of a disabled container still take it";
    EXPECT_EQ(input.hitTarget(180, 140), stage) << "the disabled container's own art lets it through";
    // The icon itself is enabled again by now, so it is the closed parent alone that keeps it from
    // being hit.
    button->setMouseChildren(false);
    EXPECT_EQ(input.hitTarget(115, 115), stage) << "disabled and closed: the whole subtree is transparent";
}

TEST_F(Pointer, AlphaZeroFillTakesClicks) {
    // A fill with alpha 0 is still drawn geometry, and the hit test goes by the shape, not by what
    // can be seen.
    auto hotspot = panel("hotspot", 600, 300, 40, 40, /*alpha*/ 0);
    stage->addChild(hotspot);
    log->watch(*hotspot, {MouseEvent::CLICK});
    input.pointerDown(620, 320);
    input.pointerUp(620, 320);
    EXPECT_NE(take().find("click:hotspot"), std::string::npos);
}

TEST_F(Pointer, HitTestGoesFromTheTopDown) {
    // Spans 90 to 130 both ways, so it covers the icon's point (115, 115) and also sticks out past
    // the button's corner at (100, 100).
    auto cover = panel("cover", 90, 90, 40, 40);
    stage->addChild(cover); // above the button
    EXPECT_EQ(input.hitTarget(115, 115), cover);
    stage->setChildIndex(cover.get(), 0); // now under it
    EXPECT_EQ(input.hitTarget(115, 115), icon);
    EXPECT_EQ(input.hitTarget(95, 95), cover) << "where only the cover is, it still takes it";
    // Within a container, later children are on top.
    auto top = panel("top", 0, 0, 30, 30);
    button->addChild(top);
    EXPECT_EQ(input.hitTarget(115, 115), top);
}

TEST_F(Pointer, InvisibleAndClippedAreasMiss) {
    icon->setVisible(false);
    EXPECT_EQ(input.hitTarget(115, 115), button);
    icon->setVisible(true);
    // The clip is in the button's own space and cuts its art and its children alike. The icon
    // spans 10 to 30, so (125, 115), local (25, 15), is on the icon but outside the clip; (180,
    // 140), local (80, 40), is on the button's art and outside it too.
    button->setClipRect(Rectangle{0, 0, 20, 20}); // the icon's right half is cut away
    EXPECT_EQ(input.hitTarget(115, 115), icon);
    EXPECT_EQ(input.hitTarget(125, 115), stage);
    EXPECT_EQ(input.hitTarget(180, 140), stage);
}

TEST_F(Pointer, ObjectScaledToNothingIsNeverHit) {
    auto big = panel("big", 0, 0, 800, 600); // its content covers every point, (0, 0) included
    // A zero scale cannot be inverted, so a stage point has no single place in this object's
    // space. Taking it as (0, 0) instead would hit the content that lies there.
    big->setScaleY(0);
    stage->addChild(big);
    EXPECT_EQ(input.hitTarget(115, 115), icon);
    EXPECT_EQ(input.hitTarget(0, 0), stage);
    // The same inside a closed container, where a hit on the child would be reported as the
    // button: (180, 149) is on the button's own art, while (100, 151) is just below its bottom
    // edge at 150 and has to fall through to the stage.
    button->setMouseChildren(false);
    button->addChild(big);
    EXPECT_EQ(input.hitTarget(180, 149), button);
    EXPECT_EQ(input.hitTarget(100, 151), stage);
}

TEST_F(Pointer, HitFollowsRotationAndMirroring) {
    auto arrow = std::make_shared<Shape>();
    arrow->setName("arrow");
    arrow->graphics().beginFill(0);
    // The slanted edge goes from y 10 at x 0 to y 0 at x 40, so at x 30 the wedge is 2.5 high and
    // the local point (30, 1) is inside.
    arrow->graphics().drawPolygon({{0, 0}, {40, 0}, {0, 10}}); // a thin wedge pointing right
    auto holder = panel("holder", 600, 400, 0, 0);
    holder->addChild(arrow);
    stage->addChild(holder);
    EXPECT_EQ(input.hitTarget(630, 401)->name(), "arrow");
    holder->setScaleX(-1);
    // Mirrored, local (30, 1) moves to x 600 - 30 = 570 on the stage, and nothing is left at 630.
    EXPECT_EQ(input.hitTarget(630, 401), stage);
    EXPECT_EQ(input.hitTarget(570, 401)->name(), "arrow");
    holder->setScaleX(1);
    holder->setRotation(90); // now pointing down
    // The turn maps (30, 1) to (-1, 30), which is (599, 430) on the stage.
    EXPECT_EQ(input.hitTarget(599, 430)->name(), "arrow");
}

TEST_F(Pointer, LocalCoordinatesForEachCurrentTarget) {
    struct Probe : Object {
        std::vector<std::pair<double, double>> seen;
        // Called once per object in the bubble; the local coordinates differ for each current
        // target.
        void onDown(MouseEvent& e) { seen.emplace_back(e.localX, e.localY); }
    };
    auto probe = std::make_shared<Probe>();
    for (auto* o : {static_cast<DisplayObject*>(icon.get()), static_cast<DisplayObject*>(button.get()),
                    static_cast<DisplayObject*>(stage.get())})
        o->addEventListener(MouseEvent::MOUSE_DOWN, listener(probe.get(), &Probe::onDown));
    // Stage (150, 120) less the button's (100, 100) is (50, 20), and halving x gives (25, 20);
    // less the icon's (10, 10) that leaves (15, 10).
    button->setScaleX(2);
    input.pointerDown(150, 120); // button-local (25, 20), icon-local (15, 10)
    ASSERT_EQ(probe->seen.size(), 3u);
    EXPECT_EQ(probe->seen[0], std::make_pair(15.0, 10.0));
    EXPECT_EQ(probe->seen[1], std::make_pair(25.0, 20.0));
    EXPECT_EQ(probe->seen[2], std::make_pair(150.0, 120.0));
}

TEST_F(Pointer, StopPropagationEndsTheBubble) {
    struct Stopper : Object {
        void onDown(Event& e) { e.stopPropagation(); }
    };
    auto stopper = std::make_shared<Stopper>();
    // Added after the log's listener on the same button, which has therefore already written its
    // entry; only the parents are cut off.
    button->addEventListener(MouseEvent::MOUSE_DOWN, listener(stopper.get(), &Stopper::onDown));
    input.pointerDown(115, 115);
    EXPECT_EQ(take(), "rollOver:stage rollOver:button rollOver:icon mouseDown:icon mouseDown:button");
}

TEST_F(Pointer, HandCursorForButtonModeSpritesInTheChain) {
    input.pointerMove(115, 115);
    EXPECT_FALSE(input.wantsHandCursor());
    button->setButtonMode(true);
    // No move follows the change, so the answer has to come from the flags as they are at the time
    // of the call.
    EXPECT_TRUE(input.wantsHandCursor()) << "the icon's parent asks for it";
    button->setUseHandCursor(false);
    EXPECT_FALSE(input.wantsHandCursor());
    button->setUseHandCursor(true);
    input.pointerMove(700, 500);
    EXPECT_FALSE(input.wantsHandCursor());
}

TEST(PointerVisibility, HideAndShowTheSystemPointer) {
    // The hidden state is static, not kept per stage, so the test sets it first and leaves the
    // pointer shown at the end.
    InputRouter::showPointer();
    EXPECT_FALSE(InputRouter::pointerHidden());
    InputRouter::hidePointer();
    EXPECT_TRUE(InputRouter::pointerHidden());
    InputRouter::showPointer();
    EXPECT_FALSE(InputRouter::pointerHidden());
}

// --- changes made from inside listeners ---

TEST_F(Pointer, ListenerRemovingItselfOrItsTargetMidDispatch) {
    struct Remover : Object {
        // Points at the fixture's own reference, so that reset() inside the listener really drops
        // it.
        std::shared_ptr<Sprite>* button = nullptr;
        std::shared_ptr<Stage> stage;
        int calls = 0;
        void onDown(Event& e) {
            ++calls;
            auto* self = dynamic_cast<DisplayObject*>(e.currentTarget());
            // A listener built again from the same object and method stands for the one that was
            // added.
            self->removeEventListener(MouseEvent::MOUSE_DOWN, listener(this, &Remover::onDown));
            // Take the whole button off the stage and drop it.
            stage->removeChild(button->get());
            button->reset();
        }
    };
    auto remover = std::make_shared<Remover>();
    remover->button = &button;
    remover->stage = stage;
    std::weak_ptr<Sprite> weakIcon = icon;
    icon->addEventListener(MouseEvent::MOUSE_DOWN, listener(remover.get(), &Remover::onDown));
    // From here only the button holds the icon. Once the listener has removed and dropped the
    // button, just the running dispatch keeps the two alive, and the weak pointer shows afterwards
    // that it let go.
    icon.reset();

    input.pointerDown(115, 115);
    EXPECT_EQ(remover->calls, 1);
    // The bubble computed before the first listener still reaches the button and the stage.
    const std::string events = take();
    EXPECT_NE(events.find("mouseDown:icon mouseDown:button mouseDown:stage"), std::string::npos) << events;
    EXPECT_TRUE(weakIcon.expired()) << "released once the dispatch let go of it";
    EXPECT_EQ(stage->numChildren(), 1);

    input.pointerUp(115, 115);
    EXPECT_EQ(take(), "mouseUp:stage") << "no click on a removed object; nothing left to roll out of";
    input.pointerDown(115, 115);
    EXPECT_EQ(remover->calls, 1);
}

TEST_F(Pointer, OwnerDestroyedInsideItsCallbackIsNeverCalledAgain) {
    struct Dialog : Object {
        int* calls;
        std::shared_ptr<Dialog>* holder;
        void onClick(Event&) {
            // The counter lives in the test, not in the dialog, so it can still be read after the
            // dialog has gone.
            ++*calls;
            holder->reset(); // the dialog drops its last reference from inside its own listener
        }
    };
    int calls = 0;
    auto dialog = std::make_shared<Dialog>();
    dialog->calls = &calls;
    // A plain pointer to the only strong reference; a shared_ptr copy held here would keep the
    // dialog alive by itself.
    dialog->holder = &dialog;
    std::weak_ptr<Dialog> weak = dialog;
    // Heard twice in one bubble: on the icon and on the button.
    icon->addEventListener(MouseEvent::CLICK, listener(dialog.get(), &Dialog::onClick));
    // The icon's call releases the dialog, so the button's call later in the same bubble has to be
    // skipped: the count is 1, not 2.
    button->addEventListener(MouseEvent::CLICK, listener(dialog.get(), &Dialog::onClick));
    input.pointerDown(115, 115);
    input.pointerUp(115, 115);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(weak.expired());
    input.pointerDown(115, 115);
    input.pointerUp(115, 115);
    EXPECT_EQ(calls, 1);
}

TEST_F(Pointer, RollOutListenerRemovingTheNextObjectIsSafe) {
    struct Clearer : Object {
        std::shared_ptr<Stage> stage;
        void onOut(Event&) { stage->removeChildren(); }
    };
    auto clearer = std::make_shared<Clearer>();
    clearer->stage = stage;
    icon->addEventListener(MouseEvent::ROLL_OUT, listener(clearer.get(), &Clearer::onOut));
    input.pointerMove(115, 115);
    std::weak_ptr<Sprite> weakOther = other;
    // Leaves the stage as the only lasting owner of `other`, so clearing the stage in mid-move
    // gives up that reference while its rollOver is still to come.
    other.reset();
    input.pointerMove(420, 120); // rollOut:icon empties the stage before rollOver:other
    EXPECT_TRUE(weakOther.expired());
    EXPECT_EQ(stage->numChildren(), 0);
    input.pointerMove(421, 121);
    EXPECT_EQ(input.hitTarget(421, 121), stage);
}

// --- dragging ---

TEST_F(Pointer, DragFollowsThePointerKeepingTheGrabOffset) {
    input.pointerDown(420, 110); // 20, 10 into `other`
    // The grab offset comes from where the pointer already is, so the pointer has to be placed
    // first: (520, 210) less (20, 10) puts `other` at (500, 200).
    other->startDrag();
    EXPECT_EQ(input.dragTarget(), other);
    input.pointerMove(520, 210);
    EXPECT_DOUBLE_EQ(other->x(), 500);
    EXPECT_DOUBLE_EQ(other->y(), 200);
    other->stopDrag();
    input.pointerMove(10, 10);
    EXPECT_DOUBLE_EQ(other->x(), 500);
    EXPECT_EQ(input.dragTarget(), nullptr);
}

TEST_F(Pointer, DragLockedToCentreWithinBoundsInParentSpace) {
    button->setX(0);
    button->setY(0);
    button->setScaleX(2); // parent space of the icon is scaled
    input.pointerMove(100, 100);
    // Locking to the centre moves the icon at once, before any further pointer move. The later
    // point (20, 40) becomes (10, 40) in the button's doubled space, which is inside the bounds
    // and so is not clamped.
    icon->startDrag(true, Rectangle{0, 0, 30, 100});
    EXPECT_DOUBLE_EQ(icon->x(), 30) << "pointer at button-local 50, clamped to 30";
    EXPECT_DOUBLE_EQ(icon->y(), 100);
    input.pointerMove(20, 40);
    EXPECT_DOUBLE_EQ(icon->x(), 10);
    EXPECT_DOUBLE_EQ(icon->y(), 40);
}

TEST_F(Pointer, DragEndsWhenTheSpriteLeavesTheStage) {
    input.pointerMove(420, 110);
    other->startDrag();
    stage->removeChild(other.get());
    input.pointerMove(0, 0);
    EXPECT_EQ(input.dragTarget(), nullptr);
    stage->addChild(other);
    input.pointerMove(50, 50);
    EXPECT_DOUBLE_EQ(other->x(), 400) << "a drag does not resume by itself";
}

// The right and middle buttons: their own press, release and click, never the left button's,
// and each keeps its own press, so holding one does not make a click of the other.
TEST_F(Pointer, OtherButtonsMakeTheirOwnEvents) {
    const std::vector<std::string> others = {MouseEvent::RIGHT_MOUSE_DOWN,  MouseEvent::RIGHT_MOUSE_UP,
                                             MouseEvent::RIGHT_CLICK,       MouseEvent::MIDDLE_MOUSE_DOWN,
                                             MouseEvent::MIDDLE_MOUSE_UP,   MouseEvent::MIDDLE_CLICK};
    // The button is not watched for these types, so the strings name only the icon and the stage.
    // The left button's types are still watched on all of them, and one of those showing up would
    // fail the comparison.
    log->watch(*icon, others);
    log->watch(*stage, others);
    input.pointerMove(115, 115);
    take();
    struct Case {
        MouseButton button;
        // Also picks the y of the release: 116 stays on the icon, while 700 goes with 500, which
        // is empty stage.
        double releaseX;
        const char* events;
    };
    const Case cases[] = {
        {MouseButton::Right, 116, "rightMouseDown:icon rightMouseDown:stage rightMouseUp:icon rightMouseUp:stage "
                                  "rightClick:icon rightClick:stage"},
        {MouseButton::Middle, 116, "middleMouseDown:icon middleMouseDown:stage middleMouseUp:icon middleMouseUp:stage "
                                   "middleClick:icon middleClick:stage"},
        {MouseButton::Right, 700, "rightMouseDown:icon rightMouseDown:stage rollOut:icon rollOut:button "
                                  "rightMouseUp:stage"},
    };
    for (const auto& c : cases) {
        input.pointerMove(115, 115);
        take();
        input.pointerDown(115, 115, c.button);
        input.pointerUp(c.releaseX, c.releaseX == 116 ? 116 : 500, c.button);
        EXPECT_EQ(take(), c.events);
    }
    // A left press, then a right press and release, then the left release: one left click.
    input.pointerMove(115, 115);
    take();
    input.pointerDown(115, 115);
    input.pointerDown(115, 115, MouseButton::Right);
    input.pointerUp(115, 115, MouseButton::Right);
    input.pointerUp(115, 115);
    // The right click is completed inside the left press without replacing the target remembered
    // for the left button.
    EXPECT_EQ(take(), "mouseDown:icon mouseDown:button mouseDown:stage rightMouseDown:icon rightMouseDown:stage "
                      "rightMouseUp:icon rightMouseUp:stage rightClick:icon rightClick:stage mouseUp:icon "
                      "mouseUp:button mouseUp:stage click:icon click:button click:stage");
}

TEST_F(Pointer, TheWheelTurnsAtThePointerAndBubbles) {
    std::vector<std::pair<std::string, int>> turns;
    struct Catcher : Object {
        std::vector<std::pair<std::string, int>>* turns;
        void onWheel(MouseEvent& e) {
            auto* o = dynamic_cast<DisplayObject*>(e.currentTarget());
            turns->push_back({o ? o->name() : "?", e.delta});
        }
    };
    auto catcher = std::make_shared<Catcher>();
    catcher->turns = &turns;
    for (auto* o : {static_cast<DisplayObject*>(stage.get()), static_cast<DisplayObject*>(icon.get()),
                    static_cast<DisplayObject*>(other.get())})
        o->on(MouseEvent::MOUSE_WHEEL, catcher.get(), &Catcher::onWheel);
    input.pointerMove(115, 115);
    // wheel() takes no position; the turn lands where the last move left the pointer.
    input.wheel(2);
    input.pointerMove(700, 500);
    input.wheel(-1);
    input.wheel(0); // nothing turned: no event
    EXPECT_EQ(turns, (std::vector<std::pair<std::string, int>>{{"icon", 2}, {"stage", 2}, {"stage", -1}}));
}

TEST_F(Pointer, PointerEventsCarryTheModifierKeysHeld) {
    struct Seen : Object {
        std::vector<std::string> keys;
        void onEvent(MouseEvent& e) {
            keys.push_back(e.type() + ":" + (e.shiftKey ? "S" : "") + (e.ctrlKey ? "C" : "") + (e.altKey ? "A" : ""));
        }
    };
    auto seen = std::make_shared<Seen>();
    for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK, MouseEvent::MOUSE_MOVE})
        other->on(type, seen.get(), &Seen::onEvent);
    input.pointerMove(420, 120);
    input.modifierDown(Modifier::Shift);
    input.modifierDown(Modifier::Ctrl);
    // The same point as the move before it, so no further mouseMove comes between the entries
    // expected below.
    input.pointerDown(420, 120);
    input.modifierUp(Modifier::Ctrl);
    input.pointerUp(420, 120);
    input.modifierDown(Modifier::Alt);
    // Clears the Shift still held along with the Alt just pressed, with no modifierUp() for
    // either.
    input.releaseModifiers();
    input.pointerMove(421, 121);
    EXPECT_EQ(seen->keys, (std::vector<std::string>{"mouseMove:", "mouseDown:SC", "mouseUp:S", "click:S", "mouseMove:"}));
    EXPECT_FALSE(input.modifiers().any());
}
