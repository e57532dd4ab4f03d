#include <gtest/gtest.h>

#include <vector>

#include "platform/display/Stage.hpp"
#include "platform/input/InputPath.hpp"

namespace {

using platform::InputEvent;
using platform::InputPath;
using Kind = platform::InputEvent::Kind;

// A tape played on a path, tick by tick as the host runs them, with what the game heard.
class InputPathTapeTest : public ::testing::Test {
protected:
    std::shared_ptr<platform::Stage> stage = platform::Stage::create(800, 600);
    InputPath& path() { return stage->inputPath(); }
    std::vector<std::pair<long long, InputEvent>> heard;

    void SetUp() override {
        path().listen([this](const InputEvent& e) { heard.emplace_back(path().tick(), e); });
    }
    void TearDown() override { path().listen({}); }
    void tick() {
        path().deliverDue();
        path().finishTick();
    }
    static InputEvent at(double x) { return InputEvent::pointer(Kind::PointerMove, x, 10); }
};

TEST_F(InputPathTapeTest, WhileATapePlaysNothingPostedReachesTheGame) {
    const long long origin = path().tick();
    path().play({{0, at(1)}, {2, at(2)}}, origin, 3);
    EXPECT_TRUE(path().tapePlaying());
    path().post(at(100)); // a click in the window, a player's move
    tick();
    path().post(at(101));
    tick();
    tick();
    EXPECT_FALSE(path().tapePlaying());
    EXPECT_TRUE(path().tapeDone());
    path().post(at(102)); // the tape has run out: the player's input counts again
    tick();
    const std::vector<std::pair<long long, InputEvent>> expected = {
        {origin, at(1)}, {origin + 2, at(2)}, {origin + 3, at(102)}};
    EXPECT_EQ(heard, expected);
}

TEST_F(InputPathTapeTest, AHeldTapeTakesNothingPostedAndLetsGoWhenReleased) {
    const long long origin = path().tick();
    path().play({{1, at(1)}}, origin, 2);
    path().holdAtEnd(true);
    EXPECT_FALSE(path().held()) << "held only once it has run out";
    tick();
    tick();
    EXPECT_TRUE(path().held());
    path().post(at(50));
    path().setHeld(false);
    EXPECT_FALSE(path().held());
    path().post(at(51));
    tick();
    const std::vector<std::pair<long long, InputEvent>> expected = {{origin + 1, at(1)}, {origin + 2, at(51)}};
    EXPECT_EQ(heard, expected);

    // Space holds a tape while it plays, and the speed is the window's to read.
    path().play({}, path().tick(), 10);
    path().setSpeed(4);
    path().setHeld(true);
    EXPECT_TRUE(path().held());
    EXPECT_EQ(path().speed(), 4);
    path().setSpeed(0);
    EXPECT_EQ(path().speed(), 1) << "never slower than the game's own pace";
    path().play({}, path().tick(), 10);
    EXPECT_FALSE(path().held()) << "a new tape starts unheld at its own pace";
    EXPECT_EQ(path().speed(), 1);
}

} // namespace
