#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/host/StageView.hpp"
#include "platform/host/WindowPointer.hpp"
#include "platform/input/InputPath.hpp"
#include "platform/input/InputRouter.hpp"
#include "platform_scene/EventLog.hpp"

using namespace platform;

namespace {

const std::vector<std::string> kWatched = {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK};

// A stage with one button at (100, 100) of 200 x 100, shown in a 1280 x 800 window. Events are
// pushed through SDL's own queue and read back, as the host's event pump reads them.
class WindowPointerTest : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = Stage::create();
    std::shared_ptr<Sprite> button = std::make_shared<Sprite>();
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
    WindowPointer pointer{stage->inputPath()};
    StageView exact{{800, 600}, {1280, 800}, {1280, 800}, StageView::Fit::Exact};
    StageView aspect{{800, 600}, {1280, 800}, {1280, 800}, StageView::Fit::KeepAspect};

    // The dummy video driver: SDL's queue and its touch-device lookup, with no display.
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }

    void SetUp() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        stage->setName("stage");
        button->setName("button");
        button->graphics().beginFill(0x336699);
        button->graphics().drawRect(0, 0, 200, 100);
        button->setX(100);
        button->setY(100);
        stage->addChild(button);
        log->watch(*button, kWatched);
        log->watch(*stage, kWatched);
    }

    // Pushes the events, then hands everything the queue gives back to the pointer; what it
    // posted reaches the stage at the next tick boundary, as the host delivers it.
    std::string deliver(const std::vector<SDL_Event>& events, const StageView& view) {
        for (SDL_Event e : events) EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        SDL_Event e;
        while (SDL_PollEvent(&e)) pointer.handle(e, view);
        EXPECT_EQ(log->joined(), "") << "nothing reaches the game before the boundary";
        stage->inputPath().deliverDue();
        std::string s = log->joined();
        log->entries.clear();
        return s;
    }

    static SDL_Event finger(Uint32 type, SDL_FingerID id, double fx, double fy) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7; // a device SDL has not seen: taken as a touch screen
        e.tfinger.fingerId = id;
        e.tfinger.x = static_cast<float>(fx);
        e.tfinger.y = static_cast<float>(fy);
        return e;
    }
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
};

// The button covers stage x 100..300, y 100..200: window fractions 0.125..0.375 and 0.167..0.333.
TEST_F(WindowPointerTest, AFingerTapsLikeTheMouseClicks) {
    EXPECT_EQ(deliver({finger(SDL_FINGERDOWN, 1, 0.25, 0.25), finger(SDL_FINGERMOTION, 1, 0.26, 0.26),
                       finger(SDL_FINGERUP, 1, 0.26, 0.26)},
                      exact),
              "mouseDown:button mouseDown:stage mouseUp:button mouseUp:stage click:button click:stage");
    EXPECT_NEAR(stage->input().pointerX(), 0.26 * 800, 1e-3) << "the finger left the pointer where it lifted";
    EXPECT_NEAR(stage->input().pointerY(), 0.26 * 600, 1e-3);

    EXPECT_EQ(deliver({mouse(SDL_MOUSEBUTTONDOWN, 320, 200), mouse(SDL_MOUSEBUTTONUP, 320, 200)}, exact),
              "mouseDown:button mouseDown:stage mouseUp:button mouseUp:stage click:button click:stage")
        << "the mouse at the same place does the same";
}

TEST_F(WindowPointerTest, AFingerDraggedOffTheButtonDoesNotClickIt) {
    EXPECT_EQ(deliver({finger(SDL_FINGERDOWN, 1, 0.25, 0.25), finger(SDL_FINGERMOTION, 1, 0.8, 0.8),
                       finger(SDL_FINGERUP, 1, 0.8, 0.8)},
                      exact),
              "mouseDown:button mouseDown:stage mouseUp:stage");
}

TEST_F(WindowPointerTest, OneFingerAtATime) {
    // A second finger lands and lifts while the first holds: nothing of it arrives, and the
    // first finger's release is still the one that clicks.
    EXPECT_EQ(deliver({finger(SDL_FINGERDOWN, 1, 0.25, 0.25), finger(SDL_FINGERDOWN, 2, 0.8, 0.8),
                       finger(SDL_FINGERMOTION, 2, 0.9, 0.9), finger(SDL_FINGERUP, 2, 0.9, 0.9)},
                      exact),
              "mouseDown:button mouseDown:stage");
    EXPECT_NEAR(stage->input().pointerX(), 0.25 * 800, 1e-3) << "the second finger did not move the pointer";
    EXPECT_EQ(deliver({finger(SDL_FINGERUP, 1, 0.25, 0.25)}, exact),
              "mouseUp:button mouseUp:stage click:button click:stage");
    // Once the first has lifted, another finger is taken.
    EXPECT_EQ(deliver({finger(SDL_FINGERDOWN, 3, 0.25, 0.25), finger(SDL_FINGERUP, 3, 0.25, 0.25)}, exact),
              "mouseDown:button mouseDown:stage mouseUp:button mouseUp:stage click:button click:stage");
}

TEST_F(WindowPointerTest, MouseEventsMadeUpFromTouchesAreDropped) {
    EXPECT_EQ(deliver({finger(SDL_FINGERDOWN, 1, 0.25, 0.25), mouse(SDL_MOUSEBUTTONDOWN, 320, 200, SDL_TOUCH_MOUSEID),
                       mouse(SDL_MOUSEBUTTONUP, 320, 200, SDL_TOUCH_MOUSEID), finger(SDL_FINGERUP, 1, 0.25, 0.25)},
                      exact),
              "mouseDown:button mouseDown:stage mouseUp:button mouseUp:stage click:button click:stage")
        << "one tap, one click";
    EXPECT_EQ(deliver({mouse(SDL_MOUSEBUTTONDOWN, 320, 200, 0, SDL_BUTTON_RIGHT),
                       mouse(SDL_MOUSEBUTTONUP, 320, 200, 0, SDL_BUTTON_RIGHT)},
                      exact),
              "")
        << "only the left button is the pointer";
}

// With bars at the sides (the stage at x 106..1173 of a 1280-wide window), a press on a bar
// reaches nothing, and a press on the stage ends wherever it is let go.
TEST_F(WindowPointerTest, APressOnABarReachesNothing) {
    EXPECT_EQ(deliver({mouse(SDL_MOUSEBUTTONDOWN, 40, 300), mouse(SDL_MOUSEBUTTONUP, 40, 300)}, aspect), "");
    EXPECT_EQ(deliver({finger(SDL_FINGERDOWN, 1, 0.99, 0.5), finger(SDL_FINGERUP, 1, 0.99, 0.5)}, aspect), "");

    const Point onButton = aspect.toWindow(200, 150);
    EXPECT_EQ(deliver({mouse(SDL_MOUSEBUTTONDOWN, int(onButton.x), int(onButton.y)), mouse(SDL_MOUSEBUTTONUP, 40, 300)},
                      aspect),
              "mouseDown:button mouseDown:stage mouseUp:stage")
        << "the release over the bar still ends the press, without a click";
    EXPECT_EQ(deliver({mouse(SDL_MOUSEBUTTONDOWN, int(onButton.x), int(onButton.y)),
                       mouse(SDL_MOUSEBUTTONUP, int(onButton.x), int(onButton.y))},
                      aspect),
              "mouseDown:button mouseDown:stage mouseUp:button mouseUp:stage click:button click:stage");
}

TEST_F(WindowPointerTest, HighDpiPointsMapToTheStage) {
    // Two pixels a point: the mouse reports points; the stage fills 2560 x 1600 pixels.
    StageView retina{{800, 600}, {2560, 1600}, {1280, 800}, StageView::Fit::Exact};
    EXPECT_EQ(deliver({mouse(SDL_MOUSEMOTION, 480, 240)}, retina), "");
    EXPECT_DOUBLE_EQ(stage->input().pointerX(), 300);
    EXPECT_DOUBLE_EQ(stage->input().pointerY(), 180);
    EXPECT_EQ(deliver({mouse(SDL_MOUSEBUTTONDOWN, 480, 240), mouse(SDL_MOUSEBUTTONUP, 470, 240)}, retina),
              "mouseDown:button mouseDown:stage mouseUp:button mouseUp:stage click:button click:stage");
}

// The right and middle buttons press and release as themselves; the side buttons do nothing.
TEST_F(WindowPointerTest, OtherButtonsReachTheStageAsThemselves) {
    log->watch(*button, {MouseEvent::RIGHT_MOUSE_DOWN, MouseEvent::RIGHT_CLICK, MouseEvent::MIDDLE_CLICK});
    EXPECT_EQ(deliver({mouse(SDL_MOUSEBUTTONDOWN, 320, 200, 0, SDL_BUTTON_RIGHT),
                       mouse(SDL_MOUSEBUTTONUP, 320, 200, 0, SDL_BUTTON_RIGHT),
                       mouse(SDL_MOUSEBUTTONDOWN, 320, 200, 0, SDL_BUTTON_MIDDLE),
                       mouse(SDL_MOUSEBUTTONUP, 320, 200, 0, SDL_BUTTON_MIDDLE),
                       mouse(SDL_MOUSEBUTTONDOWN, 320, 200, 0, SDL_BUTTON_X1),
                       mouse(SDL_MOUSEBUTTONUP, 320, 200, 0, SDL_BUTTON_X1)},
                      exact),
              "rightMouseDown:button rightClick:button middleClick:button");
    // A right release with no right press on the stage (pressed over a bar) reaches nothing.
    EXPECT_EQ(deliver({mouse(SDL_MOUSEBUTTONDOWN, 40, 300, 0, SDL_BUTTON_RIGHT),
                       mouse(SDL_MOUSEBUTTONUP, int(aspect.toWindow(200, 150).x), int(aspect.toWindow(200, 150).y),
                             0, SDL_BUTTON_RIGHT)},
                      aspect),
              "");
}

TEST_F(WindowPointerTest, TheWheelTurnsUpAwayFromThePlayerWhateverTheScrollSetting) {
    struct Turns : Object {
        std::vector<int> deltas;
        void onWheel(MouseEvent& e) { deltas.push_back(e.delta); }
    };
    auto turns = std::make_shared<Turns>();
    button->on(MouseEvent::MOUSE_WHEEL, turns.get(), &Turns::onWheel);
    auto wheel = [](int y, Uint32 direction) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.direction = direction;
        e.wheel.mouseX = 320; // the wheel turns where the pointer is
        e.wheel.mouseY = 200;
        return e;
    };
    deliver({mouse(SDL_MOUSEMOTION, 320, 200), wheel(1, SDL_MOUSEWHEEL_NORMAL), wheel(-2, SDL_MOUSEWHEEL_NORMAL),
             wheel(1, SDL_MOUSEWHEEL_FLIPPED), wheel(0, SDL_MOUSEWHEEL_NORMAL)},
            exact);
    EXPECT_EQ(turns->deltas, (std::vector<int>{1, -2, -1}));
}

// A finger drag is a mouse drag: the press where it lands, moves on the way, the release where it lifts.
TEST_F(WindowPointerTest, AFingerDragsAsTheMouseDrags) {
    auto target = std::make_shared<Sprite>();
    target->setName("target");
    target->graphics().beginFill(0x993366);
    target->graphics().drawRect(500, 300, 100, 100);
    stage->addChild(target);
    log->watch(*target, kWatched);
    log->watch(*stage, {MouseEvent::MOUSE_MOVE});
    EXPECT_EQ(deliver({finger(SDL_FINGERDOWN, 1, 0.25, 0.25), finger(SDL_FINGERMOTION, 1, 0.5, 0.5),
                       finger(SDL_FINGERMOTION, 1, 0.68, 0.58), finger(SDL_FINGERUP, 1, 0.68, 0.58)},
                      exact),
              "mouseMove:stage mouseDown:button mouseDown:stage mouseMove:stage mouseMove:stage mouseMove:stage "
              "mouseUp:target mouseUp:stage");
}

} // namespace

namespace {

// What pictures draw at the pointer (the cursor, the order lines) asks where it is the moment
// SDL reports it, in stage coordinates through the same view, before the game hears it at the
// next boundary; touches SDL made mouse events of, and a second finger, move nothing.
TEST_F(WindowPointerTest, TheLatestPositionIsKnownAtOnceInStageCoordinates) {
    EXPECT_FALSE(pointer.latest()) << "nothing before the first move";
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        Point latest;
    };
    const Case cases[] = {
        {"the mouse, through the view", {mouse(SDL_MOUSEMOTION, 640, 400)}, {400, 300}},
        {"a finger, as fractions of the window", {finger(SDL_FINGERDOWN, 1, 0.25, 0.5)}, {200, 300}},
        {"a second finger is not the pointer", {finger(SDL_FINGERMOTION, 2, 0.9, 0.9)}, {200, 300}},
        {"the finger's own motion", {finger(SDL_FINGERMOTION, 1, 0.5, 0.25)}, {400, 150}},
        {"a mouse event made from a touch", {mouse(SDL_MOUSEMOTION, 10, 10, SDL_TOUCH_MOUSEID)}, {400, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (SDL_Event e : c.events) EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        SDL_Event e;
        while (SDL_PollEvent(&e)) pointer.handle(e, exact);
        ASSERT_TRUE(pointer.latest());
        EXPECT_NEAR(pointer.latest()->x, c.latest.x, 1e-3);
        EXPECT_NEAR(pointer.latest()->y, c.latest.y, 1e-3);
    }
    const double heardX = stage->input().pointerX();
    EXPECT_NE(heardX, 400) << "the game hears it only at the boundary";
    stage->inputPath().deliverDue();
    EXPECT_NEAR(stage->input().pointerX(), 400, 1e-3);
}

} // namespace
