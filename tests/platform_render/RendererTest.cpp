/*
 * Renders small scenes into a 200 by 150 target and checks single pixels of the result. Each test
 * puts display objects on the fixture's stage, calls frame() and reads colours with px(), which
 * does not render, so a change to the scene is seen only after another frame(). One Renderer
 * serves all frames of a test, which lets tests check what it carries over: the last picture, the
 * cached copies of filtered objects and the count of their rebuilds. Colours are 32-bit ARGB with
 * alpha in the top byte.
 */
#include <cairo.h>
#include <filesystem>
#include <gtest/gtest.h>

#include "RenderTestUtil.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/filters/BitmapFilter.hpp"
#include "platform/render/Renderer.hpp"

using namespace platform;
using namespace rendertest;

namespace {

// Comparisons with this cover alpha too, so a transparent pixel would not pass for an untouched
// opaque one.
constexpr uint32_t kBlack = 0xFF000000;

class RendererTest : public ::testing::Test {
protected:
    // Both sizes must agree, so that a stage coordinate is also a pixel of the target. GoogleTest
    // builds a new fixture for each test, so no cache or counter carries over between tests.
    std::shared_ptr<Stage> stage = Stage::create(200, 150);
    Renderer renderer{200, 150};

    uint32_t px(int x, int y) const { return renderer.target().getPixel32(x, y); }
    const BitmapData& frame() {
        renderer.render(*stage);
        return renderer.target();
    }
    // The square is white and its glow pure green, so a pixel with green but no red can come only
    // from the filter. The filter is also what makes the renderer keep a cached copy.
    std::shared_ptr<Sprite> glowingSprite() {
        auto s = std::make_shared<Sprite>();
        s->graphics().beginFill(0xFFFFFF);
        s->graphics().drawRect(0, 0, 20, 20);
        s->graphics().endFill();
        s->setFilters({std::make_shared<GlowFilter>(0x00FF00, 1, 8, 8, 2, 1)});
        return s;
    }
};

// A row of pixels 1, 2, 3, 4 (in the blue channel) to see where each lands.
std::shared_ptr<BitmapData> numberedRow() {
    // Counting from 1 keeps the first pixel distinct from kBlack, which the tests expect just
    // outside the row.
    auto d = std::make_shared<BitmapData>(4, 1);
    for (int x = 0; x < 4; ++x) d->setPixel32(x, 0, 0xFF000000u | uint32_t(x + 1));
    return d;
}

} // namespace

TEST_F(RendererTest, DrawsChildrenInOrderOverBlack) {
    auto bmp = std::make_shared<Bitmap>(std::make_shared<BitmapData>(10, 10, true, 0xFFFF0000));
    bmp->setX(5);
    bmp->setY(5);
    stage->addChild(bmp);
    // The bitmap covers 5 to 14 and the rectangle 10 to 19 on both axes, so (6,6) lies in the
    // first alone and (12,12) in both.
    stage->addChild(rectShape(0x0000FF, 10, 10, 10, 10));
    frame();
    EXPECT_EQ(px(0, 0), kBlack);
    EXPECT_EQ(px(6, 6), 0xFFFF0000u);
    EXPECT_EQ(px(12, 12), 0xFF0000FFu); // the later child is on top
    EXPECT_EQ(px(25, 25), kBlack);
}

TEST_F(RendererTest, InvisibleAndTransparentObjectsAreSkipped) {
    auto hidden = rectShape(0xFFFFFF, 0, 0, 10, 10);
    hidden->setVisible(false);
    auto clear = rectShape(0xFFFFFF, 20, 0, 10, 10);
    clear->setAlpha(0);
    stage->addChild(hidden);
    stage->addChild(clear);
    frame();
    EXPECT_EQ(px(5, 5), kBlack);
    EXPECT_EQ(px(25, 5), kBlack);
}

// A faded container fades as one picture: where its children overlap it is no brighter.
TEST_F(RendererTest, ContainerAlphaComposesItsChildrenFirst) {
    auto group = std::make_shared<Sprite>();
    group->addChild(rectShape(0xFFFFFF, 0, 0, 20, 20));
    group->addChild(rectShape(0xFFFFFF, 10, 0, 20, 20));
    group->setAlpha(0.5);
    stage->addChild(group);
    frame();
    // Half of 255 is 127.5, hence the tolerance. Fading each child separately would give about 191
    // at x = 15, where the two overlap.
    EXPECT_NEAR(redOf(px(5, 5)), 128, 1);
    EXPECT_EQ(px(15, 5), px(5, 5));
    // A lone faded bitmap fades directly.
    auto bmp = std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 4, true, 0xFFFFFFFF));
    bmp->setX(50);
    // A quarter of 255 is 63.75. At x = 50 the bitmap is clear of the group, which ends at 30.
    bmp->setAlpha(0.25);
    stage->addChild(bmp);
    frame();
    EXPECT_NEAR(redOf(px(51, 1)), 64, 1);
}

TEST_F(RendererTest, ColourTransformTintsTheObjectAndItsChildren) {
    auto parent = std::make_shared<Sprite>();
    parent->graphics().beginFill(0xFFFFFF);
    parent->graphics().drawRect(0, 0, 10, 10);
    parent->graphics().endFill();
    auto child = rectShape(0x808080, 20, 0, 10, 10);
    parent->addChild(child);
    ColorTransform noRed;
    noRed.redMultiplier = 0;
    parent->setColorTransform(noRed);
    ColorTransform brighter;
    brighter.blueOffset = 100;
    child->setColorTransform(brighter);
    stage->addChild(parent);
    frame();
    EXPECT_EQ(px(5, 5), 0xFF00FFFFu);
    // The child's blue is 128 + 100 = 228, or 0xE4. The parent then clears red and leaves green at
    // 0x80.
    EXPECT_EQ(px(25, 5), 0xFF0080E4u); // the child's own offset, then the parent's multiplier
    EXPECT_EQ(px(15, 5), kBlack);      // space between them is not tinted
}

TEST_F(RendererTest, ClipRectHidesWhatIsOutside) {
    auto box = std::make_shared<Sprite>();
    box->addChild(rectShape(0xFFFFFF, 0, 0, 100, 100));
    box->setClipRect(Rectangle{10, 10, 20, 20});
    box->setX(5);
    stage->addChild(box);
    frame();
    // Own space (10,10)-(30,30), moved right by 5.
    EXPECT_EQ(px(14, 15), kBlack);
    // The left and top edges belong to the clip, the right and bottom edges do not: columns 15 to
    // 34 and rows 10 to 29 show. The child is far larger, so these edges come from the clip alone.
    EXPECT_EQ(px(15, 9), kBlack);
    EXPECT_EQ(px(15, 10), 0xFFFFFFFFu);
    EXPECT_EQ(px(34, 29), 0xFFFFFFFFu);
    EXPECT_EQ(px(35, 29), kBlack);
    EXPECT_EQ(px(34, 30), kBlack);
}

// Unrotated bitmaps at (mirrored) unit scale land on whole pixels, copied exactly.
TEST_F(RendererTest, BitmapsSnapToPixelsAndMirrorExactly) {
    struct Case { double x; double scaleX; int firstPixel; uint32_t firstValue; };
    // A mirrored row extends to the left of its x: at 20 it covers pixels 16 to 19, with the last
    // value, 4, leftmost. Positions round to the nearest pixel, so 10.4 gives 10 and 10.6 gives
    // 11.
    const Case cases[] = {
        {10, 1, 10, 1}, {10.4, 1, 10, 1}, {10.6, 1, 11, 1}, {20, -1, 16, 4}, {20.3, -1, 16, 4},
    };
    for (const auto& c : cases) {
        // Without this the rows of earlier cases would still be on stage and could cover the
        // pixels expected to be black.
        stage->removeChildren();
        auto bmp = std::make_shared<Bitmap>(numberedRow());
        bmp->setX(c.x);
        bmp->setScaleX(c.scaleX);
        stage->addChild(bmp);
        frame();
        EXPECT_EQ(px(c.firstPixel - 1, 0), kBlack) << c.x << " " << c.scaleX;
        for (int i = 0; i < 4; ++i) {
            const uint32_t want = c.scaleX > 0 ? c.firstValue + i : c.firstValue - i;
            EXPECT_EQ(px(c.firstPixel + i, 0), 0xFF000000u | want) << c.x << " " << c.scaleX << " @" << i;
        }
        EXPECT_EQ(px(c.firstPixel + 4, 0), kBlack);
    }
}

// Mirrored bitmaps are drawn from a mirrored copy of the pixels; it must follow every change.
TEST_F(RendererTest, MirroredBitmapFollowsChangesToItsPixels) {
    auto data = numberedRow();
    auto bmp = std::make_shared<Bitmap>(data);
    bmp->setScaleX(-1);
    // Scaled by -1 from x = 4, data column 3 lands on stage pixel 0 and column 0 on pixel 3.
    bmp->setX(4);
    stage->addChild(bmp);
    frame();
    EXPECT_EQ(px(0, 0), 0xFF000004u);
    data->setPixel32(3, 0, 0xFFFF0000);
    frame();
    EXPECT_EQ(px(0, 0), 0xFFFF0000u);
    data->lock(); // the pixels shown follow the data even while its owners are not told
    data->setPixel32(3, 0, 0xFF00FF00);
    data->unlock();
    frame();
    EXPECT_EQ(px(0, 0), 0xFF00FF00u);
    EXPECT_EQ(px(3, 0), 0xFF000001u);
}

// An opaque full-screen background makes clearing the frame unnecessary; anything less must not
// leave the previous frame showing.
TEST_F(RendererTest, PreviousFrameNeverShowsThrough) {
    auto bg = std::make_shared<Bitmap>(std::make_shared<BitmapData>(200, 150, false, 0x204060));
    auto marker = rectShape(0xFF0000, 0, 0, 10, 10);
    stage->addChild(bg);
    stage->addChild(marker);
    frame();
    EXPECT_EQ(px(5, 5), 0xFFFF0000u);
    stage->removeChild(marker.get());
    frame();
    EXPECT_EQ(px(5, 5), 0xFF204060u);
    // Puts red back into the previous frame, so that the next one has something to leave behind
    // where the moved background no longer reaches.
    stage->addChild(marker);
    frame();
    stage->removeChild(marker.get());
    bg->setX(20); // no longer covers the left edge
    frame();
    EXPECT_EQ(px(5, 5), kBlack);
    bg->setX(0);
    bg->setBitmapData(std::make_shared<BitmapData>(200, 150, true, 0x80FFFFFF)); // see-through
    stage->addChild(marker);
    frame();
    stage->removeChild(marker.get());
    frame();
    // Half-transparent white over black gives 128. Over a leftover red marker the red channel
    // would be near 255. The pixel at (50,50), which the marker never covered, must look the same.
    EXPECT_NEAR(redOf(px(5, 5)), 128, 1);
    EXPECT_EQ(px(5, 5), px(50, 50));
}

TEST_F(RendererTest, SmoothingDecidesHowScaledBitmapsSample) {
    auto data = std::make_shared<BitmapData>(2, 1);
    data->setPixel32(0, 0, 0xFF000000);
    data->setPixel32(1, 0, 0xFFFFFFFF);
    auto sharp = std::make_shared<Bitmap>(data, false);
    sharp->setScaleX(8);
    sharp->setScaleY(8);
    auto soft = std::make_shared<Bitmap>(data, true);
    soft->setScaleX(8);
    soft->setScaleY(8);
    soft->setY(20);
    stage->addChild(sharp);
    stage->addChild(soft);
    frame();
    // Each source pixel becomes 8 columns wide, so without smoothing the colour switches exactly
    // between columns 7 and 8.
    EXPECT_EQ(px(7, 4), 0xFF000000u);
    EXPECT_EQ(px(8, 4), 0xFFFFFFFFu);
    // Column 7 touches the seam, where smoothing mixes black and white. The limits are wide
    // because only the mixing matters, not the exact filter.
    const int mid = redOf(px(7, 24));
    EXPECT_GT(mid, 20);
    EXPECT_LT(mid, 235);
}

TEST_F(RendererTest, GlowShowsAroundTheObjectOnStage) {
    auto s = glowingSprite();
    s->setX(50);
    s->setY(50);
    stage->addChild(s);
    frame();
    EXPECT_EQ(px(60, 60), 0xFFFFFFFFu);
    // Two pixels left of the square, within the glow's reach; x = 30 is twenty pixels away and
    // beyond it.
    const uint32_t halo = px(48, 60);
    EXPECT_GT(greenOf(halo), 40);
    EXPECT_EQ(redOf(halo), 0);
    EXPECT_EQ(px(30, 60), kBlack);
}

// The cached copy is made once and reused while nothing changes.
TEST_F(RendererTest, FilteredObjectIsCachedUntilItChanges) {
    auto s = glowingSprite();
    auto inner = rectShape(0xFF0000, 5, 5, 5, 5);
    s->addChild(inner);
    auto data = std::make_shared<BitmapData>(4, 4, true, 0xFF0000FF);
    auto shown = std::make_shared<Bitmap>(data);
    s->addChild(shown);
    s->setX(40);
    s->setY(40);
    stage->addChild(s);
    stage->addChild(rectShape(0x333333, 150, 0, 10, 10)); // unfiltered neighbours are not cached

    frame();
    // cacheRebuilds() keeps a running total, while cachedCopies() counts the copies held now.
    EXPECT_EQ(renderer.cacheRebuilds(), 1u);
    EXPECT_EQ(renderer.cachedCopies(), 1u);
    frame();
    frame();
    EXPECT_EQ(renderer.cacheRebuilds(), 1u);
    EXPECT_EQ(px(47, 47), 0xFFFF0000u);

    inner->setX(10); // a change deep inside
    frame();
    EXPECT_EQ(renderer.cacheRebuilds(), 2u);
    // The inner square spanned 45 to 49 on stage and now spans 55 to 59, so x = 47 shows the white
    // square behind it again.
    EXPECT_EQ(px(47, 47), 0xFFFFFFFFu);
    EXPECT_EQ(px(57, 47), 0xFFFF0000u);

    data->setPixel32(0, 0, 0xFF00FF00); // the pixels of a bitmap inside
    frame();
    EXPECT_EQ(renderer.cacheRebuilds(), 3u);
    EXPECT_EQ(px(40, 40), 0xFF00FF00u);

    data->lock(); // held changes do not show until unlocked
    data->setPixel32(1, 0, 0xFF00FF00);
    frame();
    EXPECT_EQ(renderer.cacheRebuilds(), 3u);
    data->unlock();
    frame();
    EXPECT_EQ(renderer.cacheRebuilds(), 4u);
    EXPECT_EQ(px(41, 40), 0xFF00FF00u);

    // A sibling's change does not touch this copy.
    stage->getChildAt(1)->setX(140);
    frame();
    EXPECT_EQ(renderer.cacheRebuilds(), 4u);

    s->setFilters({});
    frame();
    // Without filters the object needs no cached copy, so the total stays at 4 although the object
    // changed.
    EXPECT_EQ(renderer.cacheRebuilds(), 4u);
    EXPECT_EQ(px(38, 45), kBlack); // no halo any more
}

TEST_F(RendererTest, CopiesOfGoneObjectsAreDropped) {
    auto s = glowingSprite();
    stage->addChild(s);
    frame();
    EXPECT_EQ(renderer.cachedCopies(), 1u);
    stage->removeChild(s.get());
    // Taking the sprite off stage leaves this pointer as an owner; the object is gone only after
    // the reset.
    s.reset();
    frame();
    EXPECT_EQ(renderer.cachedCopies(), 0u);
    // An object only taken off stage is forgotten after a while.
    auto kept = glowingSprite();
    stage->addChild(kept);
    frame();
    stage->removeChild(kept.get());
    // The loop ends as soon as the copy is dropped; the limit of 100 frames makes a copy that is
    // never dropped fail the test instead of hanging it.
    for (int i = 0; i < 100 && renderer.cachedCopies() > 0; ++i) frame();
    EXPECT_EQ(renderer.cachedCopies(), 0u);
}

// The kept copies (snapped to whole pixels) look exactly like drawing everything afresh.
TEST_F(RendererTest, CachedRenderMatchesAFreshDrawing) {
    auto glow = glowingSprite();
    glow->setX(30);
    glow->setY(20);
    glow->setRotation(30);
    auto blurred = rectShape(0xFFCC00, 0, 0, 30, 10);
    blurred->setFilters({std::make_shared<BlurFilter>(6, 6, 2)});
    blurred->setX(100);
    blurred->setY(100);
    auto grey = std::make_shared<Bitmap>(std::make_shared<BitmapData>(20, 20, true, 0xFF3399FF));
    grey->setFilters({std::make_shared<ColorMatrixFilter>(ColorMatrixFilter::greyMatrix())});
    grey->setX(150);
    grey->setY(10);
    grey->setAlpha(0.5);
    stage->addChild(glow);
    stage->addChild(blurred);
    stage->addChild(grey);
    frame();
    frame(); // second frame from the cache
    // Starts opaque black like a cleared frame, so the background alone cannot cause differences.
    BitmapData fresh(200, 150, true, kBlack);
    fresh.draw(*stage);
    int differing = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            if (fresh.getPixel32(x, y) != px(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
    // Two empty pictures would match as well, so a pixel inside the grey bitmap must be lit.
    EXPECT_NE(px(160, 20), kBlack);
}

TEST_F(RendererTest, DegenerateTransformsDoNotStopTheFrame) {
    auto flat = rectShape(0xFFFFFF, 0, 0, 10, 10);
    flat->setScaleX(0);
    auto flatGlow = glowingSprite();
    flatGlow->setScaleY(0);
    auto farAway = glowingSprite();
    farAway->setX(1e12);
    stage->addChild(flat);
    stage->addChild(flatGlow);
    stage->addChild(farAway);
    // Added last and so drawn last: if any object before it aborted the frame, this one would be
    // missing.
    stage->addChild(rectShape(0xFF0000, 50, 50, 10, 10));
    frame();
    EXPECT_EQ(px(55, 55), 0xFFFF0000u);
}

TEST_F(RendererTest, TextFieldsAppearInTheirBox) {
    auto tf = std::make_shared<TextField>();
    tf->setBoxSize(100, 30);
    tf->setTextColor(0xFFFFFF);
    tf->setText("Velmora");
    tf->setX(20.5); // off the pixel grid
    tf->setY(40);
    stage->addChild(tf);
    const BitmapData& f = frame();
    int lit = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            if (redOf(f.getPixel32(x, y)) > 128) {
                ++lit;
                // The box spans x from 20.5 to 120.5, so pixels 20 and 120 are partly covered and
                // both are allowed.
                EXPECT_TRUE(x >= 20 && x < 121 && y >= 40 && y < 70) << x << "," << y;
            }
    EXPECT_GT(lit, 30);
}

TEST_F(RendererTest, ScreenshotIsAReadablePng) {
    stage->addChild(rectShape(0x00FF00, 0, 0, 10, 10));
    frame();
    const auto path = std::filesystem::temp_directory_path() / "velmora_render_screenshot.png";
    ASSERT_TRUE(renderer.saveScreenshot(path.string()));
    cairo_surface_t* back = cairo_image_surface_create_from_png(path.string().c_str());
    // Cairo returns a surface object even when loading fails, so the status is what tells, not a
    // null pointer.
    ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(back), 200);
    EXPECT_EQ(cairo_image_surface_get_height(back), 150);
    const auto* data = cairo_image_surface_get_data(back);
    const int stride = cairo_image_surface_get_stride(back);
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(data)[5], 0xFF00FF00u);
    // The stride is in bytes, so the row offset is added before the cast to 32-bit pixels. The
    // data belongs to the surface, which must outlive these reads.
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(data + 100 * stride)[100], kBlack);
    cairo_surface_destroy(back);
    std::filesystem::remove(path);
}
