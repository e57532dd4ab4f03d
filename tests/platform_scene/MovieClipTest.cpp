/*
 * Builds a small three-frame clip and checks how switching frames changes its bounds, its named
 * child and its hit area. Each frame pairs a drawing callback with a setup callback, and going to
 * a frame is expected to show that frame's art and run its setup on the children, which stay
 * attached throughout. Later tests cover frame numbers out of range, a clip with no frames, and a
 * setup that alters or releases its own clip while running.
 */
#include <gtest/gtest.h>

#include "platform/display/MovieClip.hpp"
#include "platform/display/Shape.hpp"

using namespace platform;

namespace {

// A three-frame clip: a small square, a wide bar, a circle; a named child "flag" that frame 2
// hides and frame 3 moves.
std::shared_ptr<MovieClip> makeClip() {
    auto clip = std::make_shared<MovieClip>();
    clip->addFrame([](Graphics& g) { g.beginFill(0xFF0000); g.drawRect(0, 0, 10, 10); },
                   [](MovieClip& c) {
                       // Both properties are set because the other frames change them: frame 2
                       // hides the flag and frame 3 moves it to x 100. The lookup is guarded since
                       // the frames are added before the flag exists.
                       if (auto f = c.getChildByName("flag")) { f->setVisible(true); f->setX(0); }
                   });
    clip->addFrame([](Graphics& g) { g.beginFill(0x00FF00); g.drawRect(-50, 0, 100, 5); },
                   [](MovieClip& c) {
                       if (auto f = c.getChildByName("flag")) f->setVisible(false);
                   });
    clip->addFrame([](Graphics& g) { g.beginFill(0x0000FF); g.drawCircle(0, 0, 30); },
                   [](MovieClip& c) {
                       if (auto f = c.getChildByName("flag")) { f->setVisible(true); f->setX(100); }
                   });
    auto flag = std::make_shared<Shape>();
    flag->setName("flag");
    flag->graphics().beginFill(0);
    flag->graphics().drawRect(0, 20, 4, 4);
    clip->addChild(flag);
    clip->gotoAndStop(1); // children came after the frames: apply frame 1's setup now
    return clip;
}

} // namespace

TEST(MovieClip, EachFrameHasItsOwnBoundsAndSetup) {
    auto clip = makeClip();
    EXPECT_EQ(clip->totalFrames(), 3);
    struct Case { int frame; Rectangle bounds; bool flagVisible; };
    // Bounds are the union of the frame's art and the visible flag, a 4 by 4 box at y 20. On frame
    // 3 the circle spans -30 to 30 and the flag 100 to 104, so the width is 134. On frame 2 the
    // hidden flag adds nothing.
    const Case cases[] = {
        {1, {0, 0, 10, 24}, true},
        {2, {-50, 0, 100, 5}, false},
        {3, {-30, -30, 134, 60}, true},
        {1, {0, 0, 10, 24}, true}, // back to the first: its setup undoes the others
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        clip->gotoAndStop(c.frame);
        EXPECT_EQ(clip->currentFrame(), c.frame);
        const Rectangle b = clip->getBounds(clip.get());
        EXPECT_NEAR(b.x, c.bounds.x, 0.01);
        EXPECT_NEAR(b.y, c.bounds.y, 0.01);
        EXPECT_NEAR(b.width, c.bounds.width, 0.01);
        EXPECT_NEAR(b.height, c.bounds.height, 0.01);
        ASSERT_NE(clip->getChildByName("flag"), nullptr) << "named children persist across frames";
        EXPECT_EQ(clip->getChildByName("flag")->visible(), c.flagVisible);
    }
}

TEST(MovieClip, FramesAreClampedAndHitByTheCurrentArt) {
    auto clip = makeClip();
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 3);
    clip->gotoAndStop(-4);
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->nextFrame();
    EXPECT_EQ(clip->currentFrame(), 2);
    // The point lies inside frame 2's bar (x -50 to 50) but outside frame 1's square (0 to 10), so
    // it tells the two frames apart.
    EXPECT_TRUE(clip->hitContent(-40, 2));
    clip->prevFrame();
    EXPECT_FALSE(clip->hitContent(-40, 2));
    EXPECT_TRUE(clip->hitContent(5, 5));
}

TEST(MovieClip, ChangingFrameInvalidates) {
    auto clip = makeClip();
    const uint64_t r = clip->revision();
    clip->gotoAndStop(2);
    EXPECT_NE(clip->revision(), r);
}

TEST(MovieClip, WithoutFramesIsOneEmptyFrame) {
    MovieClip clip;
    EXPECT_EQ(clip.totalFrames(), 1);
    clip.gotoAndStop(5);
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_TRUE(clip.contentBounds().isEmpty());
}

TEST(MovieClip, SetupThatAddsFramesOrDropsTheClipIsSafe) {
    auto clip = std::make_shared<MovieClip>();
    std::weak_ptr<MovieClip> weak = clip;
    // A raw pointer to the local owner avoids a cycle: a setup holding a shared_ptr to its own
    // clip would keep it alive, and weak would not expire.
    std::shared_ptr<MovieClip>* holder = &clip;
    clip->addFrame({}, [](MovieClip&) {});
    clip->addFrame({}, [holder](MovieClip& c) {
        // Growing the frame list moves the running setup's storage; dropping the last
        // reference must wait for the setup to end.
        for (int i = 0; i < 20; ++i) c.addFrame([](Graphics& g) { g.drawRect(0, 0, 1, 1); });
        holder->reset();
        EXPECT_EQ(c.totalFrames(), 22);
    });
    clip->gotoAndStop(2);
    EXPECT_TRUE(weak.expired());
}
