/*
 * Checks how vector clips become cached bitmap frames, how containers hold bitmap objects, and how
 * a renderer paints a tree of clips onto one canvas. The frame and container tests build what they
 * need locally. The renderer tests share a fixture that installs a virtual clock, a stage
 * dispatcher for the time manager, and two named sets of frames. Clips find those frames by name,
 * so they must be registered before play() is called. Drawing is then driven either by a simulated
 * enter-frame event, once the renderer is started, or by a direct redraw().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RuntimeFixtures.hpp"
#include "display/Frame.hpp"
#include "display/bitmap/BitmapClip.hpp"
#include "display/bitmap/BitmapRender.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "platform/time/Clock.hpp"

using velmora::BitmapClip;
using velmora::BitmapContainer;
using velmora::BitmapObject;
using velmora::BitmapRender;

namespace {

TEST(FrameTest, DefaultDrawLandsAtTheOffsetPixelForPixel) {
    // The rectangle starts at (-10, -5) and measures 20 by 10, so drawing at (100, 100) covers x
    // 90 to 109 and y 95 to 104. The opaque checks take two opposite corners, and the transparent
    // ones lie one pixel beyond each side, so a shift of a single pixel fails.
    auto clip = fixtures::clipOf({{-10, -5, 20, 10, 0xFF0000}});
    velmora::Frame frame(*clip, 1);
    EXPECT_EQ(frame.offsetX, -10);
    EXPECT_EQ(frame.offsetY, -5);
    platform::BitmapData target(200, 200);
    frame.draw(target, 100, 100);
    EXPECT_EQ(target.getPixel32(90, 95), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(109, 104), 0xFFFF0000u);
    EXPECT_EQ(fixtures::alphaAt(target, 89, 95), 0u);
    EXPECT_EQ(fixtures::alphaAt(target, 110, 95), 0u);
    EXPECT_EQ(fixtures::alphaAt(target, 90, 94), 0u);
    EXPECT_EQ(fixtures::alphaAt(target, 90, 105), 0u);
}

// A frame of vector art keeps its drawing: at another scale it is drawn anew, its edges on
// whole pixels of that scale, from the frame it was made of even after the clip has moved on.
TEST(FrameTest, IsDrawnAnewAtAnotherScaleFromItsVectorArt) {
    auto clip = fixtures::clipOf({{-10, -5, 20, 10, 0xFF0000}});
    velmora::Frame frame(*clip, 1);
    ASSERT_TRUE(frame.buffer->redrawable());
    // At scale 3 the 20 by 10 art gives a 60 by 30 bitmap. Both extreme corners must be fully
    // opaque red, which blurred edges from stretching the cached pixels would not give.
    const platform::BitmapData* sharp = frame.buffer->sharpAt(3, nullptr);
    ASSERT_NE(sharp, nullptr);
    EXPECT_EQ(sharp->width(), 60);
    EXPECT_EQ(sharp->height(), 30);
    EXPECT_EQ(sharp->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(sharp->getPixel32(59, 29), 0xFFFF0000u);
    // A frame written to afterwards is no longer what the art draws.
    frame.buffer->fillRect({0, 0, 1, 1}, 0xFF00FF00);
    EXPECT_FALSE(frame.buffer->redrawable());
    EXPECT_EQ(frame.buffer->sharpAt(3, nullptr), nullptr);
}

TEST(FrameTest, ScaledDrawGrowsAboutTheRegistrationPointAndFadesOnce) {
    auto clip = fixtures::clipOf({{0, 0, 10, 10, 0x0000FF}});
    velmora::Frame frame(*clip, 1);
    frame.colorTransform->redOffset = 255; // tint the frame: blue becomes magenta
    platform::BitmapData target(100, 100);
    // Drawn at (20, 20) and doubled, the 10 by 10 square covers 20 to 39 on both axes. Growth
    // about its centre would cover 15 to 34 instead, filling (18, 18) and missing (37, 37). Half
    // opacity gives an alpha near 128; fading twice would give about 64.
    frame.draw(target, 20, 20, 0, 2, 2, 0.5);
    EXPECT_NEAR(double(fixtures::alphaAt(target, 22, 22)), 128, 2);
    EXPECT_NEAR(double(fixtures::alphaAt(target, 37, 37)), 128, 2);
    EXPECT_EQ(fixtures::alphaAt(target, 42, 42), 0u);
    EXPECT_EQ(fixtures::alphaAt(target, 18, 18), 0u);
    const uint32_t rgb = fixtures::rgbAt(target, 30, 30);
    EXPECT_GE(rgb >> 16, 250u);          // red from the tint
    EXPECT_LE((rgb >> 8) & 0xFF, 5u);
    EXPECT_GE(rgb & 0xFF, 250u);         // blue of the frame
    // The cached bitmap itself stays as converted.
    EXPECT_EQ(frame.buffer->getPixel32(5, 5), 0xFF0000FFu);
}

TEST(BitmapContainerTest, ChildrenKeepOneParentAndOrder) {
    auto box = std::make_shared<BitmapContainer>();
    auto other = std::make_shared<BitmapContainer>();
    auto a = std::make_shared<BitmapObject>(), b = std::make_shared<BitmapObject>(),
         c = std::make_shared<BitmapObject>();
    box->addChild(a);
    box->addChild(b);
    box->addChild(c);
    box->addChild(a); // again: moves to the end
    EXPECT_EQ(box->childrenList(), (BitmapContainer::Children{b, c, a}));
    box->addChildAt(a, 0);
    EXPECT_EQ(box->childrenList(), (BitmapContainer::Children{a, b, c}));
    // Moving c to index 1 shifts b back by one, turning {a, b, c} into {a, c, b}.
    box->setChildIndex(c.get(), 1);
    EXPECT_EQ(box->childrenList(), (BitmapContainer::Children{a, c, b}));
    other->addChild(c); // taken from the first container
    EXPECT_EQ(box->numChildren(), 2);
    EXPECT_EQ(c->parent(), other.get());
    // Only a and b remain, so index 7 is out of range and must change nothing; the next call then
    // removes a and leaves b at index 0.
    box->removeChildAt(7);
    box->removeChildAt(0);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(box->getChildAt(0), b);
    EXPECT_EQ(box->getChildAt(5), nullptr);
    box->removeAll();
    EXPECT_EQ(box->numChildren(), 0);
    EXPECT_EQ(b->parent(), nullptr);
}

// a -> b -> c: adding a container to itself or to anything below it would close a loop.
TEST(BitmapContainerTest, RefusesItselfAndEveryAncestorAsAChild) {
    auto a = std::make_shared<BitmapContainer>(), b = std::make_shared<BitmapContainer>(),
         c = std::make_shared<BitmapContainer>();
    a->addChild(b);
    b->addChild(c);
    // `into` is the container asked to take `child`; `what` only labels a failure.
    struct Case {
        const char* what;
        std::shared_ptr<BitmapContainer> into, child;
    };
    // All cases run on the same a -> b -> c tree, through both ways of adding. A refused call must
    // also leave the child with its current parent: detaching it before the loop check would break
    // the tree for the cases that follow.
    for (const Case& k : {Case{"itself", b, b}, Case{"its parent", c, b}, Case{"its grandparent", c, a},
                          Case{"its parent, at an index", b, a}}) {
        SCOPED_TRACE(k.what);
        k.into->addChildAt(k.child, 0);
        k.into->addChild(k.child);
        EXPECT_EQ(a->parent(), nullptr);
        EXPECT_EQ(b->parent(), a.get());
        EXPECT_EQ(c->parent(), b.get());
        EXPECT_EQ(a->childrenList(), (BitmapContainer::Children{b}));
        EXPECT_EQ(b->childrenList(), (BitmapContainer::Children{c}));
        EXPECT_EQ(c->numChildren(), 0);
    }
    // Destroying ends: the tree stayed a tree.
    a->destroy();
    // Destroying a reaches down the tree, so b has lost its own child too.
    EXPECT_EQ(b->numChildren(), 0);
    // A grandchild may still move up under its grandparent: that is no loop.
    auto d = std::make_shared<BitmapContainer>(), e = std::make_shared<BitmapContainer>();
    d->addChild(e);
    auto f = std::make_shared<BitmapContainer>();
    e->addChild(f);
    // Adding f to d also takes it out of e, which keeps the one-parent rule when a node moves up
    // the tree.
    d->addChild(f);
    EXPECT_EQ(f->parent(), d.get());
    EXPECT_EQ(e->numChildren(), 0);
}

TEST(BitmapContainerTest, DestroyTearsDownChildrenLastFirst) {
    auto box = std::make_shared<BitmapContainer>();
    auto a = std::make_shared<BitmapObject>(), b = std::make_shared<BitmapObject>();
    // The size comes from the bitmap: 4 by 3 while it is attached, and 0 wide once destroy() has
    // let it go.
    a->setBitmapData(std::make_shared<platform::BitmapData>(4, 3));
    EXPECT_EQ(a->width(), 4);
    EXPECT_EQ(a->height(), 3);
    box->addChild(a);
    box->addChild(b);
    box->destroy();
    EXPECT_EQ(box->numChildren(), 0);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(a->bitmapData(), nullptr);
    EXPECT_EQ(a->width(), 0);
    EXPECT_EQ(a->position(), nullptr);
    a->setX(5); // a destroyed object can still be moved without a position
    EXPECT_EQ(a->x(), 5);
}

// Supplies the time source, event source, viewport and scene root for the renderer tests. Time
// moves only through frame(), so results do not depend on how fast the tests run.
class BitmapRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<platform::VirtualClock>();
        platform::Clock::setGlobal(clock);
        stage = std::make_shared<platform::EventDispatcher>();
        // The time manager is one instance shared by all tests, so it is stopped before being
        // given this test's new stage, and stopped again in TearDown.
        velmora::TimeManager::ins().stop();
        velmora::TimeManager::ins().initStage(stage);
        viewport = std::make_shared<platform::Sprite>();
        scene = std::make_shared<BitmapClip>();
        // Frames are registered through a static call, without a clip, so every clip made later
        // can play them by name.
        BitmapClip::addFrames("test.bitmap.red", fixtures::clipOf({{0, 0, 10, 10, 0xFF0000}}));
        BitmapClip::addFrames("test.bitmap.green", fixtures::clipOf({{0, 0, 10, 10, 0x00FF00}}));
    }
    void TearDown() override { velmora::TimeManager::ins().stop(); }
    void frame() {
        // The clock advances by a thirtieth of a second, about 33.3 ms, before the event goes out,
        // so that listeners already see the new time.
        clock->advance(1000.0 / 30);
        platform::Event e(platform::Event::ENTER_FRAME);
        stage->dispatchEvent(e);
    }
    // `name` should be one registered in SetUp: playing an unknown name leaves a clip as it was,
    // and a new clip would have nothing to show.
    std::shared_ptr<BitmapClip> clipAt(const std::string& name, double x, double y) {
        auto c = std::make_shared<BitmapClip>();
        c->move(x, y);
        c->play(name);
        return c;
    }

    std::shared_ptr<platform::VirtualClock> clock;
    std::shared_ptr<platform::EventDispatcher> stage;
    std::shared_ptr<platform::Sprite> viewport;
    std::shared_ptr<BitmapClip> scene;
};

TEST_F(BitmapRenderTest, NewRendererShowsATransparentCanvasAndDrawsNothingUntilStarted) {
    BitmapRender render(viewport, scene);
    ASSERT_NE(render.canvas(), nullptr);
    EXPECT_EQ(render.canvas()->width(), 800);
    EXPECT_EQ(render.canvas()->height(), 600);
    EXPECT_EQ(render.holder()->parent(), viewport.get());
    // The holder shows the very bitmap the renderer draws on, not a copy, so drawing needs no
    // further step to become visible.
    EXPECT_EQ(render.holder()->bitmapData(), render.canvas());
    scene->addChild(clipAt("test.bitmap.red", 5, 5));
    // The scene already has a clip, but enter-frame events have no effect on the canvas until
    // start() is called.
    frame();
    frame();
    EXPECT_TRUE(fixtures::fullyTransparent(*render.canvas()));
    render.start();
    frame();
    EXPECT_EQ(render.canvas()->getPixel32(6, 6), 0xFFFF0000u);
    render.stop();
}

TEST_F(BitmapRenderTest, PausedRendererLeavesTheCanvasAsItWas) {
    BitmapRender render(viewport, scene);
    scene->addChild(clipAt("test.bitmap.red", 0, 0));
    render.start();
    frame();
    auto moving = std::static_pointer_cast<BitmapClip>(scene->getChildAt(0));
    moving->move(50, 50);
    render.pause = true;
    // While paused, the canvas is neither cleared nor redrawn: red stays at the old place although
    // the clip has moved to (50, 50).
    frame();
    EXPECT_EQ(render.canvas()->getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(fixtures::alphaAt(*render.canvas(), 51, 51), 0u);
    render.pause = false;
    // The first frame after the pause wipes the old picture before drawing, so (1, 1) becomes
    // transparent again.
    frame();
    EXPECT_EQ(fixtures::alphaAt(*render.canvas(), 1, 1), 0u);
    EXPECT_EQ(render.canvas()->getPixel32(51, 51), 0xFFFF0000u);
}

TEST_F(BitmapRenderTest, ChildAddedAgainMovesToTheEndAndIsDrawnLast) {
    BitmapRender render(viewport, scene);
    auto red = clipAt("test.bitmap.red", 0, 0);
    auto green = clipAt("test.bitmap.green", 5, 5);
    scene->addChild(red);
    scene->addChild(green);
    // Red covers 0 to 9 and green 5 to 14 on both axes, so (7, 7) lies in both and shows whichever
    // was drawn last. redraw() paints at once, without start() or a frame event.
    render.redraw();
    EXPECT_EQ(render.canvas()->getPixel32(7, 7), 0xFF00FF00u);
    scene->addChild(red);
    render.redraw();
    EXPECT_EQ(render.canvas()->getPixel32(7, 7), 0xFFFF0000u);
}

TEST_F(BitmapRenderTest, HiddenClipStillRendersItsChildrenAndParentsDrawOverThem) {
    BitmapRender render(viewport, scene);
    auto parent = clipAt("test.bitmap.green", 0, 0);
    auto child = clipAt("test.bitmap.red", 100, 100); // positions are not relative to the parent
    parent->addChild(child);
    // This child lies exactly under its parent. Children are drawn first, so the parent's green
    // hides it at (1, 1).
    parent->addChild(clipAt("test.bitmap.red", 0, 0));
    scene->addChild(parent);
    render.redraw();
    EXPECT_EQ(render.canvas()->getPixel32(101, 101), 0xFFFF0000u);
    EXPECT_EQ(render.canvas()->getPixel32(1, 1), 0xFF00FF00u);
    // Hiding skips only the parent's own picture. Its children are still drawn, so the red one it
    // covered now appears at (1, 1).
    parent->setVisible(false);
    render.redraw();
    EXPECT_EQ(render.canvas()->getPixel32(101, 101), 0xFFFF0000u);
    EXPECT_EQ(render.canvas()->getPixel32(1, 1), 0xFFFF0000u);
}

TEST_F(BitmapRenderTest, ClipsPlayLikeAnimationNodesOnTheirOwnCache) {
    auto clip = std::make_shared<BitmapClip>();
    BitmapClip::addFrames("test.bitmap.three", fixtures::countingClip(3));
    // The requested range 0 to 99 is clamped to the frames that exist, 1 to 3.
    clip->play("test.bitmap.three", 0, 99, 1);
    EXPECT_EQ(clip->startFrame(), 1);
    EXPECT_EQ(clip->endFrame(), 3);
    // No frames are registered under this name, so the call is ignored and the end frame stays 3
    // instead of becoming 2.
    clip->play("test.bitmap.never", 2, 2);
    EXPECT_EQ(clip->endFrame(), 3);
    platform::BitmapData target(50, 50);
    // Five renders are more than the three frames, and the clip is expected to be on its end frame
    // afterwards.
    for (int i = 0; i < 5; ++i) clip->render(target);
    EXPECT_EQ(clip->currentFrame(), 3u);
    // Stopping with a frame number also moves the clip to that frame.
    clip->stop("test.bitmap.three", 2);
    EXPECT_EQ(clip->currentFrame(), 2u);
    EXPECT_EQ(clip->times(), 1u);
    // The animation nodes' cache is another one.
    EXPECT_FALSE(velmora::BitmapClip::states.has("test.clip.none"));
}

TEST_F(BitmapRenderTest, ResizeReplacesTheCanvasInTheHolder) {
    BitmapRender render(viewport, scene);
    auto first = render.canvas();
    // Resizing makes a new, transparent bitmap and hands it to the holder. A canvas fetched
    // earlier is no longer the one shown, so callers must ask for it again.
    render.resize(320, 200);
    EXPECT_NE(render.canvas(), first);
    EXPECT_EQ(render.canvas()->width(), 320);
    EXPECT_EQ(render.holder()->bitmapData(), render.canvas());
    EXPECT_TRUE(fixtures::fullyTransparent(*render.canvas()));
}

} // namespace
