/*
 * Covers frame animation by SMovieClip and the MovieRender ticker that drives it. A vector clip is
 * converted into a list of bitmaps kept by name in the static states map; play or stop picks a
 * list and a range, and each render() shows the current frame, moves on, and runs the loop and end
 * callbacks when a pass is done. The earlier tests step a node by hand through render(), the later
 * ones go through MovieRender::render(), which ticks the registered nodes. Frame lists,
 * registrations and the pause flag are static, so the fixture uses a separate name per test and
 * resets the flag.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RuntimeFixtures.hpp"
#include "display/Frame.hpp"
#include "display/movieclip/MovieRender.hpp"
#include "display/movieclip/SMovieClip.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/InputRouter.hpp"
#include "platform/tween/Tween.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "platform/time/Clock.hpp"

using velmora::MovieRender;
using velmora::SMovieClip;

namespace {

// Counts its callbacks and can be told to do things from inside them.
class Watcher : public platform::Object {
public:
    int loops = 0, ends = 0, otherEnds = 0;
    velmora::AnyCall::Params lastParams;
    // Runs inside end() after the count is raised, so a test can restart, hide or free nodes while
    // the tick is still under way.
    std::function<void()> onEnd;
    void loop(const velmora::AnyCall::Params& p) {
        ++loops;
        lastParams = p;
    }
    void end(const velmora::AnyCall::Params& p) {
        ++ends;
        lastParams = p;
        if (onEnd) onEnd();
    }
    void otherEnd() { ++otherEnds; }
    velmora::AnyCall loopCb() { return platform::callback(this, &Watcher::loop); }
    velmora::AnyCall endCb() { return platform::callback(this, &Watcher::end); }
};

class MovieClipTest : public ::testing::Test {
protected:
    static constexpr int N = 5;
    void SetUp() override {
        MovieRender::pause = false;
        name = std::string("test.clip.") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // addFrames ignores a name that already has a list, so each test needs its own name to be
        // sure of getting these N frames.
        SMovieClip::addFrames(name, fixtures::countingClip(N));
        node = std::make_shared<SMovieClip>();
    }
    void TearDown() override {
        SMovieClip::removeFrames(name);
        MovieRender::pause = false;
    }
    // Number of the frame the node's canvas shows (0 for none).
    int shown(const SMovieClip& n, const std::string& list) const {
        // Compares buffers by identity, not by pixels, so the canvas must show the converted
        // buffer itself. The name has to be present in states, and the search starts at 1 because
        // slot 0 is null.
        const auto& frames = *SMovieClip::states.get(list);
        for (size_t i = 1; i < frames.size(); ++i)
            if (n.canvas()->bitmapData() == frames[i]->buffer) return static_cast<int>(i);
        return 0;
    }
    int shown() const { return shown(*node, name); }
    // Ticks the node directly, without the ticker, and notes the frame on the canvas after each
    // tick. That is the frame just shown; currentFrame() may already be one further.
    std::vector<int> ticks(int count) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i) {
            node->render();
            out.push_back(shown());
        }
        return out;
    }

    std::string name;
    std::shared_ptr<SMovieClip> node;
};

TEST_F(MovieClipTest, ConversionKeepsOffsetsAndOneSlotPerFrame) {
    const auto& frames = *SMovieClip::states.get(name);
    ASSERT_EQ(frames.size(), size_t(N + 1));
    // Slot 0 stays null so that frame numbers, which count from 1, index the list directly: 5
    // frames take 6 slots.
    EXPECT_EQ(frames[0], nullptr);
    for (int i = 1; i <= N; ++i) {
        // Each frame has a width of its own, 13 for frame 3, so frames stored in the wrong order
        // would be noticed.
        EXPECT_EQ(frames[i]->buffer->width(), 10 + i);
        EXPECT_EQ(frames[i]->buffer->height(), 8);
        EXPECT_EQ(frames[i]->offsetX, -5);
        EXPECT_EQ(frames[i]->offsetY, -4);
    }
}

TEST_F(MovieClipTest, EmptyFrameBecomesOneTransparentPixel) {
    // The first frame has no area but must still take a slot, or the green frame would move from
    // index 2 to 1. One pixel is used because a bitmap needs some size.
    auto clip = fixtures::clipOf({{0, 0, 0, 0, 0}, {2, 3, 4, 4, 0x00FF00}});
    auto list = SMovieClip::convert(*clip);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[1]->buffer->width(), 1);
    EXPECT_EQ((*list)[1]->buffer->height(), 1);
    EXPECT_EQ(fixtures::alphaAt(*(*list)[1]->buffer, 0, 0), 0u);
    EXPECT_EQ(fixtures::rgbAt(*(*list)[2]->buffer, 0, 0), 0x00FF00u);
    EXPECT_EQ((*list)[2]->offsetX, 2);
}

TEST_F(MovieClipTest, FrameShownAtItsOffsetCoversTheVectorFrame) {
    node->play(name, 2, 2);
    node->render();
    // The canvas is shifted by the frame's offset, so that the bitmap lies where the vector
    // drawing lay relative to the node's origin.
    EXPECT_EQ(node->canvas()->x(), -5);
    EXPECT_EQ(node->canvas()->y(), -4);
    const auto& buffer = *node->canvas()->bitmapData();
    EXPECT_EQ(fixtures::rgbAt(buffer, 0, 0), 0xFF0000u);
    // An opaque pixel in the last corner shows that the buffer is no larger than the drawn shape.
    EXPECT_EQ(fixtures::alphaAt(buffer, buffer.width() - 1, buffer.height() - 1), 255u);
}

TEST_F(MovieClipTest, DefaultsLoopEveryFrameForEver) {
    node->play(name);
    EXPECT_EQ(node->times(), unsigned(INT_MAX));
    // 2 * N + 1 is 11 ticks: two whole passes and the first frame of a third, with no tick lost at
    // the turn.
    EXPECT_EQ(ticks(2 * N + 1), (std::vector<int>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1}));
}

TEST_F(MovieClipTest, OnePassWithEndCallEndsInTheTickThatShowsTheLastFrame) {
    Watcher w;
    // The end of INT_MAX is cut to the list's 5 frames, so the single pass is over in tick 5, and
    // 42 is what the end callback must receive.
    node->play(name, 1, INT_MAX, 1, {}, w.endCb(), {42});
    for (int i = 1; i < N; ++i) {
        node->render();
        EXPECT_EQ(w.ends, 0);
    }
    node->render();
    EXPECT_EQ(shown(), N);
    EXPECT_EQ(w.ends, 1);
    ASSERT_EQ(w.lastParams.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(w.lastParams[0]), 42);
    EXPECT_EQ(ticks(3), (std::vector<int>{N, N, N}));
    EXPECT_EQ(w.ends, 1);
}

TEST_F(MovieClipTest, RangeIsClampedToTheList) {
    // The cases cover a start below 1, both ends out of range, an open end, and a start past the
    // list, where 9 to 9 becomes 5 to 5.
    const struct {
        int start, end;
        int expectStart, expectEnd;
    } cases[] = {{0, 3, 1, 3}, {-7, 99, 1, N}, {3, INT_MAX, 3, N}, {9, 9, N, N}};
    for (const auto& c : cases) {
        node->play(name, c.start, c.end);
        EXPECT_EQ(node->startFrame(), c.expectStart) << c.start << ".." << c.end;
        EXPECT_EQ(node->endFrame(), c.expectEnd) << c.start << ".." << c.end;
        EXPECT_EQ(node->currentFrame(), unsigned(c.expectStart));
    }
}

TEST_F(MovieClipTest, PassesRepeatWithStartFollowingEnd) {
    Watcher w;
    node->play(name, 2, 4, 2, w.loopCb(), w.endCb());
    EXPECT_EQ(ticks(3), (std::vector<int>{2, 3, 4}));
    // A pass is complete in the tick that shows frame 4, not when frame 2 comes round again. The
    // second pass therefore brings the second loop call and the end call in the same tick.
    EXPECT_EQ(w.loops, 1);
    EXPECT_EQ(w.ends, 0);
    EXPECT_EQ(ticks(3), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(w.loops, 2);
    EXPECT_EQ(w.ends, 1);
    // Resting on the end frame: the loop callback runs on every further tick, the end one not.
    EXPECT_EQ(ticks(2), (std::vector<int>{4, 4}));
    EXPECT_EQ(w.loops, 4);
    EXPECT_EQ(w.ends, 1);
}

TEST_F(MovieClipTest, EndBelowStartRestsOnStartWithoutCallbacks) {
    Watcher w;
    // The range isn't swapped or played backwards. Frame 4 is held, and as no pass completes,
    // neither callback runs in spite of the 3 passes asked for.
    node->play(name, 4, 2, 3, w.loopCb(), w.endCb());
    EXPECT_EQ(ticks(4), (std::vector<int>{4, 4, 4, 4}));
    EXPECT_EQ(w.loops + w.ends, 0);
}

TEST_F(MovieClipTest, UnknownNameLeavesTheRunningAnimationAlone) {
    node->play(name, 1, 3);
    node->render();
    // The list is looked up before anything is changed; otherwise the range 1 to 1 given here
    // would cut short the run from 1 to 3.
    node->play("test.clip.never-added", 1, 1, 1);
    EXPECT_EQ(ticks(2), (std::vector<int>{2, 3}));
    EXPECT_EQ(node->endFrame(), 3);
}

TEST_F(MovieClipTest, StopHoldsOneFrameAndCallsEndCallOnTheFirstTickOnce) {
    Watcher w;
    node->play(name, 1, INT_MAX, INT_MAX, w.loopCb());
    // stop has to discard the loop callback of the run it replaces. Left in place, it would be
    // called on every resting tick, as happens after the last pass in the test with two passes.
    node->stop(name, 3, w.endCb());
    EXPECT_FALSE(node->loopCall());
    node->render();
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(w.ends, 1);
    EXPECT_EQ(ticks(3), (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(w.ends, 1);
    EXPECT_EQ(w.loops, 0);
}

TEST_F(MovieClipTest, EndCallMayChainTheNextAnimationWithItsOwnEndCall) {
    // A door opens, and its end plays the closing with an end callback of its own.
    Watcher w;
    // This play runs from inside the node's own end callback. The node must let go of the old
    // callback before calling it; clearing it afterwards would wipe out the new one and otherEnds
    // would stay 0.
    w.onEnd = [&] { node->play(name, 4, 5, 1, {}, platform::callback(&w, &Watcher::otherEnd)); };
    node->play(name, 1, 2, 1, {}, w.endCb());
    EXPECT_EQ(ticks(2), (std::vector<int>{1, 2}));
    EXPECT_EQ(w.ends, 1);
    EXPECT_EQ(ticks(2), (std::vector<int>{4, 5}));
    EXPECT_EQ(w.otherEnds, 1);
}

TEST_F(MovieClipTest, LoopCallThatRestartsTheNodeLeavesTheNewAnimationUntouched) {
    struct Restarter : platform::Object {
        SMovieClip* node;
        std::string name;
        void loop() { node->play(name, 2, 3, 5); }
    } r;
    r.node = node.get();
    r.name = name;
    // One frame per pass makes the loop callback run in the first tick. If that tick went on with
    // its own bookkeeping after the callback, the new run would lose a pass, 5 to 4, or skip from
    // frame 2 to 3.
    node->play(name, 1, 1, 3, platform::callback(&r, &Restarter::loop));
    node->render();
    EXPECT_EQ(node->times(), 5u);
    EXPECT_EQ(node->currentFrame(), 2u);
}

TEST_F(MovieClipTest, AddFramesKeepsTheFirstConversionUpdateFramesReplacesIt) {
    // Keeps the first list, so that comparing pointers tells whether it was replaced, whatever the
    // frames look like.
    const auto before = SMovieClip::states.get(name);
    SMovieClip::addFrames(name, fixtures::countingClip(2));
    EXPECT_EQ(SMovieClip::states.get(name), before);
    SMovieClip::addFrames(name + ".none", nullptr);
    EXPECT_FALSE(SMovieClip::states.has(name + ".none"));
    SMovieClip::updateFrames(name, fixtures::countingClip(2));
    EXPECT_NE(SMovieClip::states.get(name), before);
    EXPECT_EQ(SMovieClip::states.get(name)->size(), 3u);
}

TEST_F(MovieClipTest, PositionAndNodeCoordinatesStayTogether) {
    node->setX(12);
    node->move(3, 4);
    EXPECT_EQ(node->position()->x, 3);
    EXPECT_EQ(node->position()->y, 4);
    auto shared = std::make_shared<velmora::Vector2D>(50, 60);
    node->setPosition(shared);
    EXPECT_EQ(node->position(), shared);
    EXPECT_EQ(node->x(), 50);
    EXPECT_EQ(node->y(), 60);
    node->setY(7);
    EXPECT_EQ(shared->y, 7); // the held object itself follows
}

// Layout, tweens and dragging know the node only as a DisplayObject; each of them must still
// carry `position` along.
TEST_F(MovieClipTest, PositionFollowsWhoeverMovesTheNode) {
    struct Case {
        const char* mover;
        std::function<void(const std::shared_ptr<SMovieClip>&, const std::shared_ptr<platform::Stage>&)> move;
    };
    const std::vector<Case> cases = {
        {"a plain DisplayObject reference",
         [](auto& n, auto&) {
             // Going through the base type matters: setters merely hidden by SMovieClip would be
             // passed over here, and position would stay behind.
             platform::DisplayObject& plain = *n;
             plain.setX(380);
             plain.setY(-25);
         }},
        {"the layer manager centring it",
         [](auto& n, auto&) { velmora::LayerManager::popUp(n, velmora::LayerManager::LAYER3, true); }},
        {"a tween",
         [](auto& n, auto&) {
             // Takes the tween straight to its full duration of 300, so the end values are set
             // without waiting for a clock.
             platform::Tween::create(n, 300, platform::TweenVars{}.setX(380).setY(-25))->advanceTo(300);
         }},
        {"dragging",
         [](auto& n, auto& stage) {
             stage->addChild(n);
             stage->input().pointerMove(380, 120);
             n->startDrag(true);
             stage->input().pointerMove(123, 45);
             n->stopDrag();
         }},
    };
    auto stage = platform::Stage::create(800, 600);
    velmora::LayerManager::initLayers(stage);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mover);
        auto moved = std::make_shared<SMovieClip>();
        c.move(moved, stage);
        // Guards against a mover that did nothing: with the node still at 0 the two comparisons
        // below would pass without proving anything.
        EXPECT_NE(moved->x(), 0);
        EXPECT_EQ(moved->position()->x, moved->x());
        EXPECT_EQ(moved->position()->y, moved->y());
        velmora::LayerManager::remove(moved.get());
        // The dragged node was put on the stage directly, which the layer manager doesn't track,
        // so remove leaves it there and it has to be taken off here.
        if (auto* p = moved->parent()) p->removeChild(moved.get());
    }
}

// --- the ticker ---

TEST_F(MovieClipTest, NodesRegisterOnConstructionAndFollowVisibility) {
    EXPECT_TRUE(MovieRender::contains(node.get()));
    auto other = std::make_shared<SMovieClip>();
    node->setVisible(false);
    EXPECT_FALSE(MovieRender::contains(node.get()));
    node->setVisible(true);
    auto list = MovieRender::children();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back(), node.get()); // re-registered at the end
    // Kept only as an address to look up after the node is gone; contains must compare it without
    // reading through it.
    SMovieClip* raw = other.get();
    other.reset();
    EXPECT_FALSE(MovieRender::contains(raw));
    // destroy takes the node off the ticker at once, although the object itself is still held
    // here.
    node->destroy();
    EXPECT_FALSE(MovieRender::contains(node.get()));
}

TEST_F(MovieClipTest, PauseFreezesEveryNodeAndItsCallbacks) {
    Watcher w;
    node->play(name, 1, 2, 1, w.loopCb(), w.endCb());
    MovieRender::render();
    MovieRender::pause = true;
    for (int i = 0; i < 5; ++i) MovieRender::render();
    // The pass before the pause showed frame 1 and moved on to 2. The five paused passes leave it
    // there, and the first pass after them shows frame 2 and ends the run.
    EXPECT_EQ(node->currentFrame(), 2u);
    EXPECT_EQ(w.loops + w.ends, 0);
    MovieRender::pause = false;
    MovieRender::render();
    EXPECT_EQ(w.ends, 1);
}

TEST_F(MovieClipTest, HiddenNodeKeepsItsFrameAndGoesOnWhenShownAgain) {
    node->play(name);
    MovieRender::render();
    MovieRender::render();
    node->setVisible(false);
    MovieRender::render();
    MovieRender::render();
    // Two passes showed frames 1 and 2. The two made while hidden don't count, so the next frame
    // shown is 3 and not 5.
    EXPECT_EQ(shown(), 2);
    node->setVisible(true);
    MovieRender::render();
    EXPECT_EQ(shown(), 3);
}

TEST_F(MovieClipTest, NodeHiddenOrDestroyedDuringAPassIsNotTickedAgainInIt) {
    auto second = std::make_shared<SMovieClip>();
    auto third = std::make_shared<SMovieClip>();
    second->play(name);
    third->play(name);
    Watcher w;
    // The first node's end hides the second and frees the third while the pass is running.
    w.onEnd = [&] {
        second->setVisible(false);
        third.reset();
    };
    // node was registered in SetUp, ahead of second and third, and its range of one frame makes
    // the end callback run in this first tick, before the others have had their turn.
    node->play(name, 1, 1, 1, {}, w.endCb());
    MovieRender::render();
    EXPECT_EQ(w.ends, 1);
    EXPECT_EQ(second->currentFrame(), 1u); // never ticked
    EXPECT_FALSE(MovieRender::contains(second.get()));
    // Shown again, it joins at the end and is ticked by the next pass.
    second->setVisible(true);
    MovieRender::render();
    EXPECT_EQ(second->currentFrame(), 2u);
}

TEST_F(MovieClipTest, NodeDroppingItsLastReferenceFromItsOwnCallbackSurvivesTheTick) {
    std::weak_ptr<SMovieClip> weak = node;
    Watcher w;
    w.onEnd = [&] { node.reset(); };
    // The callback drops the fixture's reference, and the one from lock() ends with this
    // statement, so during the pass only the ticker can keep the node alive until its tick
    // returns. expired() below shows that it lets go afterwards.
    weak.lock()->play(name, 1, 1, 1, {}, w.endCb());
    MovieRender::render();
    EXPECT_EQ(w.ends, 1);
    EXPECT_TRUE(weak.expired());
}

TEST_F(MovieClipTest, StartRegistersTheTickWithTheFrameClock) {
    auto clock = std::make_shared<platform::VirtualClock>();
    platform::Clock::setGlobal(clock);
    auto stage = std::make_shared<platform::EventDispatcher>();
    auto& tm = velmora::TimeManager::ins();
    // Starts from an idle time manager, so that the single entry counted below can only come from
    // MovieRender::start().
    tm.stop();
    tm.initStage(stage);
    MovieRender::start();
    ASSERT_EQ(tm.count(velmora::TimeManager::TIMER), 1u);
    EXPECT_EQ(tm.entries()[0].interval, MovieRender::frameSet);
    node->play(name);
    for (int i = 0; i < 3; ++i) {
        // Each frame event comes a thirtieth of a second, about 33.3 ms, after the one before and
        // is worth one tick, so three of them take currentFrame from 1 to 4.
        clock->advance(1000.0 / 30);
        platform::Event e(platform::Event::ENTER_FRAME);
        stage->dispatchEvent(e);
    }
    EXPECT_EQ(node->currentFrame(), 4u);
    MovieRender::stop();
    EXPECT_EQ(tm.count(velmora::TimeManager::TIMER), 0u);
    tm.stop();
}

} // namespace
