/*
 * Drives a stage through its InputPath and checks what the game hears, in what order and on which
 * tick. Listeners on the display tree and on the NativeApplication write to one list, so a single
 * string shows how the two kinds of event interleave. deliver() acts at once, whereas post()
 * queues an input until deliverDue(), and finishTick() moves the tick counter on. The fixture
 * reads the list through heard(), which also empties it, so each expectation covers only what came
 * since the last read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EventLog.hpp"
#include "platform/display/NativeApplication.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/KeyboardEvent.hpp"
#include "platform/input/InputPath.hpp"
#include "platform/input/InputRouter.hpp"

using namespace platform;

namespace {

using Kind = InputEvent::Kind;

// What reached the game outside the display tree: keys, focus, the window's size.
struct AppLog : Object {
    std::vector<std::string>* out = nullptr;
    Stage* stage = nullptr;
    void onKey(KeyboardEvent& e) {
        out->push_back(e.type() + ":" + std::to_string(e.keyCode));
        // The back key's default is to ask the application to exit; preventDefault() keeps the run
        // going.
        if (e.keyCode == Keys::BACK && keepBack) e.preventDefault();
    }
    void onFocus(Event& e) { out->push_back(e.type()); }
    void onResize(Event&) { out->push_back("resize:" + std::to_string(stage->windowWidth()) + "x" + std::to_string(stage->windowHeight())); }
    // The cast relies on this handler being added for MOUSE_WHEEL alone. to_string() prints the
    // floating-point delta with six decimals, so -2 reads "delta:-2.000000".
    void onWheel(Event& e) { out->push_back("delta:" + std::to_string(static_cast<MouseEvent&>(e).delta)); }
    bool keepBack = false;
};

// A stage with a button at (100, 100) of 200 x 100; everything the game hears goes to one log.
class InputPathTest : public ::testing::Test {
protected:
    // Also called by hand in the back key test, on objects already set up, so it has to stay
    // repeatable: a listener added twice must be heard once.
    void SetUp() override {
        button->setName("button");
        button->graphics().beginFill(0x336699);
        button->graphics().drawRect(0, 0, 200, 100);
        button->setX(100);
        button->setY(100);
        stage->setName("stage");
        stage->addChild(button);
        const std::vector<std::string> types = {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK,
                                                MouseEvent::MOUSE_WHEEL};
        tree->watch(*button, types);
        tree->watch(*stage, types);
        appLog->out = &tree->entries;
        appLog->stage = stage.get();
        auto& app = NativeApplication::ins();
        app.on(KeyboardEvent::KEY_DOWN, appLog.get(), &AppLog::onKey);
        app.on(KeyboardEvent::KEY_UP, appLog.get(), &AppLog::onKey);
        app.on(Event::ACTIVATE, appLog.get(), &AppLog::onFocus);
        app.on(Event::DEACTIVATE, appLog.get(), &AppLog::onFocus);
        stage->on(Event::RESIZE, appLog.get(), &AppLog::onResize);
        // Added after the tree's own wheel listener on the button, which is why "delta" follows
        // "mouseWheel:button" and comes before the stage's entry.
        button->on(MouseEvent::MOUSE_WHEEL, appLog.get(), &AppLog::onWheel);
    }
    // The application object is shared by the whole process, so nothing registered or requested in
    // one test may carry over into the next.
    void TearDown() override { NativeApplication::ins().reset(); }

    std::string heard() {
        std::string s = tree->joined();
        tree->entries.clear();
        return s;
    }
    static InputEvent at(Kind k, double x, double y, int button = InputEvent::Primary) {
        return InputEvent::pointer(k, x, y, button);
    }

    std::shared_ptr<Stage> stage = Stage::create();
    std::shared_ptr<Sprite> button = std::make_shared<Sprite>();
    std::shared_ptr<EventLog> tree = std::make_shared<EventLog>();
    std::shared_ptr<AppLog> appLog = std::make_shared<AppLog>();
    // Refers into the stage, so it has to be declared after it: members are initialised in order
    // of declaration.
    InputPath& path = stage->inputPath();
};

TEST_F(InputPathTest, EveryKindOfInputReachesItsPlaceInTheGame) {
    struct Case {
        std::vector<InputEvent> inputs;
        std::string heard;
    };
    // The cases run in turn on one stage. The button covers x 100 to 300 and y 100 to 200, so a
    // wheel turn at (500, 500) finds only the stage and writes no "delta". SetUp() watches no
    // event types of the secondary button, hence the empty string.
    const std::vector<Case> cases = {
        {{at(Kind::PointerDown, 150, 150), at(Kind::PointerUp, 160, 150)},
         "mouseDown:button mouseDown:stage mouseUp:button mouseUp:stage click:button click:stage"},
        {{at(Kind::PointerDown, 150, 150, InputEvent::Secondary), at(Kind::PointerUp, 150, 150, InputEvent::Secondary)},
         ""}, // the game plays with one button
        {{InputEvent::wheel(150, 150, -2)}, "mouseWheel:button delta:-2.000000 mouseWheel:stage"},
        {{InputEvent::wheel(500, 500, 1)}, "mouseWheel:stage"},
        {{InputEvent::key(Kind::KeyDown, 'A'), InputEvent::key(Kind::KeyUp, 'A')}, "keyDown:65 keyUp:65"},
        {{InputEvent::focus(false), InputEvent::focus(true)}, "deactivate activate"},
        {{InputEvent::resize(1000, 500)}, "resize:1000x500"},
    };
    for (const Case& c : cases) {
        for (const InputEvent& e : c.inputs) path.deliver(e);
        EXPECT_EQ(heard(), c.heard) << InputEvent::kindName(c.inputs.front().kind);
    }
    path.deliver(at(Kind::PointerMove, 42, 24, InputEvent::Secondary));
    EXPECT_EQ(stage->input().pointerX(), 42);
    EXPECT_EQ(stage->input().pointerY(), 24);
}

// Posted by a player inside a tick; waits for the boundary; an input posted while the
// boundary's inputs are acted on waits for the next one.
struct Echo : Object {
    InputPath* path = nullptr;
    void onClick(Event&) { path->post(InputEvent::key(Kind::KeyDown, 'E')); }
};

TEST_F(InputPathTest, PostedInputsWaitForTheBoundaryAndKeepTheirOrder) {
    auto echo = std::make_shared<Echo>();
    echo->path = &path;
    button->on(MouseEvent::CLICK, echo.get(), &Echo::onClick);
    path.post(InputEvent::key(Kind::KeyDown, 'Q'));
    path.post(at(Kind::PointerDown, 150, 150));
    path.post(at(Kind::PointerUp, 150, 150));
    EXPECT_EQ(heard(), "") << "nothing reaches the game between boundaries";
    path.deliverDue();
    EXPECT_EQ(heard(), "keyDown:81 mouseDown:button mouseDown:stage mouseUp:button mouseUp:stage click:button click:stage");
    EXPECT_EQ(path.postedCount(), 1u) << "the click's own input waits";
    // Closes the tick; the key that waited, 'E' or 69, goes out at the next deliverDue().
    path.finishTick();
    path.deliverDue();
    EXPECT_EQ(heard(), "keyDown:69");
}

TEST_F(InputPathTest, TheListenerHearsEachInputBeforeItActsInTheOrderDelivered) {
    std::vector<std::string> order;
    path.listen([&](const InputEvent& e) {
        // The width is read before the input acts: the resize to 1024 still sees 800, and the one
        // to 640 still sees 1024.
        order.push_back(std::string(InputEvent::kindName(e.kind)) + "@" + std::to_string(path.tick()) + " window " +
                        std::to_string(stage->windowWidth()));
    });
    path.deliver(InputEvent::resize(1024, 768));
    path.finishTick();
    path.post(InputEvent::focus(false));
    path.post(InputEvent::resize(640, 480));
    path.deliverDue();
    EXPECT_EQ(order, (std::vector<std::string>{"resize@1 window 800", "deactivate@2 window 1024",
                                               "resize@2 window 1024"}));
    // An empty function takes the listener off; the lambda refers to local variables and must not
    // be called once they are gone.
    path.listen({});
    path.deliver(InputEvent::focus(true));
    EXPECT_EQ(order.size(), 3u) << "no one listens any more";
}

TEST_F(InputPathTest, TheBackKeyLeftToItsDefaultEndsTheRunAndNothingAfterItActs) {
    for (bool kept : {true, false}) {
        NativeApplication::ins().reset();
        SetUp();
        appLog->keepBack = kept;
        path.post(InputEvent::key(Kind::KeyDown, Keys::BACK));
        // Queued behind the back key to show whether delivery went on: it reaches the button only
        // in the run where the default was prevented.
        path.post(at(Kind::PointerDown, 150, 150));
        path.deliverDue();
        EXPECT_EQ(NativeApplication::ins().exitRequested(), !kept);
        EXPECT_EQ(heard(), kept ? "keyDown:" + std::to_string(Keys::BACK) + " mouseDown:button mouseDown:stage"
                                : "keyDown:" + std::to_string(Keys::BACK));
    }
}

TEST_F(InputPathTest, ATapePlaysEachInputOnItsTickAndEndsAfterItsLength) {
    for (int i = 0; i < 4; ++i) path.finishTick(); // tick 5
    // Offsets count from the origin, tick 5, and may come unsorted: 0 plays on tick 5 and both 2s
    // on tick 7, in the order listed. The length of 4 covers ticks 5 to 8, one more than the last
    // input needs.
    path.play({{2, at(Kind::PointerUp, 150, 150)}, {0, at(Kind::PointerDown, 150, 150)}, {2, InputEvent::focus(false)}},
              path.tick(), 4);
    std::vector<std::string> byTick;
    // finishTick() runs before tapeDone() is asked again, so tick 8 is still logged, though empty,
    // and the loop stops with the path on tick 9.
    for (long long t = path.tick(); !path.tapeDone(); path.finishTick(), ++t) {
        path.deliverDue();
        byTick.push_back(std::to_string(t) + ":" + heard());
    }
    EXPECT_EQ(byTick, (std::vector<std::string>{"5:mouseDown:button mouseDown:stage", "6:",
                                                "7:mouseUp:button mouseUp:stage click:button click:stage deactivate",
                                                "8:"}));
    EXPECT_EQ(path.tick(), 9) << "done once its four ticks have run";
}

} // namespace
