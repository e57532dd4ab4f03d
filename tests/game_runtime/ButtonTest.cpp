/*
 * Drives a Button with simulated pointer input and checks three results: the events it dispatches,
 * the frame its clip shows and the colour of its label. The fixture places a five-frame clip at
 * (100,100), binds a Button to it and subscribes a Recorder that keeps event types in order of
 * arrival. The expected frames are 1 for off, 2 for over, 3 for pressed, 4 for disabled and 5 for
 * selected. The last two tests build their own clip, because one needs no label and the other
 * destroys the button.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ControlsFixture.hpp"
#include "component/Button.hpp"
#include "component/event/ButtonEvent.hpp"

using namespace velmora;
using velmora::testing::makeClip;
using velmora::testing::PointerStage;

namespace {

struct Recorder : platform::Object {
    std::vector<std::string> seen;
    void onAny(platform::Event& e) { seen.push_back(e.type()); }
    void listenAll(Button& b) {
        for (const char* t : {ButtonEvent::OVER, ButtonEvent::OUT, ButtonEvent::DOWN, ButtonEvent::UP, ButtonEvent::CLICK})
            b.on(t, this, &Recorder::onAny);
    }
};

struct ButtonFixture : ::testing::Test {
    PointerStage ps;
    std::shared_ptr<platform::MovieClip> clip = makeClip();
    std::shared_ptr<Button> button;
    std::shared_ptr<Recorder> rec = std::make_shared<Recorder>();
    void SetUp() override {
        clip->setX(100);
        clip->setY(100);
        ps.add(clip);
        // Five different colours let a test tell from the label which state was drawn, for example
        // 0x222222 together with frame 2.
        button = Component::create<Button>(clip, 0x111111, 0x222222, 0x333333, 0x444444, 0x555555);
        rec->listenAll(*button);
    }
    uint32_t labelColor() { return clip->child<platform::TextField>("label")->textColor(); }
};

TEST_F(ButtonFixture, NewButtonShowsFrameOneInOffColour) {
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(labelColor(), 0x111111u);
}

TEST_F(ButtonFixture, PressAndReleaseGiveDownUpClickInOrder) {
    // The clip covers (100,100) to (140,120), so this point is inside. clickAt moves the pointer
    // before pressing, which produces the leading "over".
    ps.clickAt(110, 110);
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"over", "down", "up", "click"}));
    EXPECT_EQ(clip->currentFrame(), 2); // pointer still over
}

TEST_F(ButtonFixture, ReleaseOutsideGivesUpButNoClick) {
    ps.stage->input().pointerMove(110, 110);
    ps.stage->input().pointerDown(110, 110);
    EXPECT_EQ(clip->currentFrame(), 3);
    ps.stage->input().pointerMove(500, 500); // drag out: the pressed frame stays
    EXPECT_EQ(clip->currentFrame(), 3);
    ps.stage->input().pointerUp(500, 500);
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"over", "down", "out", "up"}));
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(ButtonFixture, DisabledWinsOverEveryOtherState) {
    // Selected is set first to show that disabling outranks it without clearing it: frame 5
    // returns once the button is enabled.
    button->setSelected(true);
    button->setDisable(true);
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_EQ(labelColor(), 0x444444u);
    ps.clickAt(110, 110);
    for (const auto& t : rec->seen) EXPECT_NE(t, "click");
    button->setDisable(false);
    EXPECT_EQ(clip->currentFrame(), 5); // the flags decide again
}

TEST_F(ButtonFixture, ToggleFlipsSelectedOnEveryClick) {
    button->setToggle(true);
    ps.clickAt(110, 110);
    EXPECT_TRUE(button->selected());
    EXPECT_EQ(clip->currentFrame(), 5);
    ps.clickAt(110, 110);
    EXPECT_FALSE(button->selected());
    EXPECT_EQ(clip->currentFrame(), 2); // pointer is over it
    EXPECT_EQ(std::count(rec->seen.begin(), rec->seen.end(), "click"), 2);
}

TEST_F(ButtonFixture, RollingBackInWhilePressedClearsThePressAndShowsOver) {
    ps.stage->input().pointerMove(110, 110);
    ps.stage->input().pointerDown(110, 110);
    ps.stage->input().pointerMove(500, 500);
    EXPECT_TRUE(button->mousePressed());
    ps.stage->input().pointerMove(110, 110);
    EXPECT_FALSE(button->mousePressed());
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(labelColor(), 0x222222u);
}

TEST_F(ButtonFixture, DisablingTakesAwayTheHandCursorAndThePointerUntilEnabledAgain) {
    auto onButton = [&] {
        // The hit may be a child of the clip, such as the label, so a descendant counts as well as
        // the clip itself.
        auto hit = ps.stage->input().hitTarget(110, 110);
        return hit == clip || clip->contains(hit.get());
    };
    button->setDisable(true);
    EXPECT_FALSE(clip->useHandCursor());
    EXPECT_FALSE(onButton());
    button->setDisable(false);
    EXPECT_TRUE(clip->useHandCursor());
    EXPECT_TRUE(onButton());
    ps.clickAt(110, 110);
    EXPECT_EQ(std::count(rec->seen.begin(), rec->seen.end(), "click"), 1);
}

TEST_F(ButtonFixture, LabelTextFollowsTheButton) {
    button->setLabel("Play");
    EXPECT_EQ(clip->child<platform::TextField>("label")->text(), "Play");
}

TEST(ButtonWithoutLabel, DrawsWithoutALabelChild) {
    auto clip = makeClip(5, false);
    auto b = Component::create<Button>(clip);
    b->setLabel("x"); // no label child: only stored
    EXPECT_EQ(b->label(), "x");
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST(ButtonLifetime, DestroyedButtonStopsHearingItsClip) {
    PointerStage ps;
    auto clip = makeClip();
    ps.add(clip);
    auto b = Component::create<Button>(clip);
    auto rec = std::make_shared<Recorder>();
    rec->listenAll(*b);
    b->destroy();
    EXPECT_EQ(clip->parent(), nullptr);
    // destroy() took the clip off the stage. Without putting it back the click would miss it, and
    // an empty record would prove nothing.
    ps.stage->addChild(clip);
    ps.clickAt(10, 10);
    EXPECT_TRUE(rec->seen.empty());
}

} // namespace
