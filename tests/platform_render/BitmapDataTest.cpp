#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

#include "RenderTestUtil.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/filters/BitmapFilter.hpp"

using namespace platform;
using namespace rendertest;

namespace {

Matrix translate(double x, double y) { return {1, 0, 0, 1, x, y}; }

} // namespace

// Pixels are kept premultiplied; reading back unpremultiplies. Half-transparent colours must
// survive within rounding, and a fully transparent pixel reads as 0 whatever its colour.
TEST(BitmapData, PixelsRoundTripUnpremultiplied) {
    struct Case { uint32_t in; uint32_t out; int tolerance; };
    const Case cases[] = {
        {0xFF123456, 0xFF123456, 0}, {0x80FF8040, 0x80FF8040, 1}, {0x10FFFFFF, 0x10FFFFFF, 8},
        {0x00FF0000, 0x00000000, 0}, {0xC0000000, 0xC0000000, 0},
    };
    BitmapData bmp(4, 4);
    for (const auto& c : cases) {
        bmp.setPixel32(1, 2, c.in);
        const uint32_t got = bmp.getPixel32(1, 2);
        EXPECT_EQ(alphaOf(got), alphaOf(c.out)) << std::hex << c.in;
        for (int shift : {16, 8, 0}) EXPECT_NEAR(channel(got, shift), channel(c.out, shift), c.tolerance) << std::hex << c.in;
    }
    EXPECT_EQ(bmp.getPixel32(0, 0), 0u);
    // Outside the bitmap: reads 0, writes nothing.
    bmp.setPixel32(-1, 0, 0xFFFFFFFF);
    bmp.setPixel32(4, 4, 0xFFFFFFFF);
    EXPECT_EQ(bmp.getPixel32(-1, 0), 0u);
    EXPECT_EQ(bmp.getPixel32(4, 0), 0u);
}

TEST(BitmapData, OpaqueBitmapsReadOpaqueAndSizesAreClamped) {
    BitmapData opaque(3, 3, false, 0x00336699);
    EXPECT_FALSE(opaque.transparent());
    EXPECT_EQ(opaque.getPixel32(2, 2), 0xFF336699u);
    opaque.setPixel32(0, 0, 0x10FF0000);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFFFF0000u);
    BitmapData tiny(0, -5);
    EXPECT_EQ(tiny.width(), 1);
    EXPECT_EQ(tiny.height(), 1);
}

TEST(BitmapData, FillRectCoversWholePixelsAndClipsToTheBitmap) {
    BitmapData bmp(10, 10, true, 0xFF0000FF);
    bmp.fillRect({7, -3, 10, 5}, 0x80FF0000); // hangs over the right and top edges
    EXPECT_EQ(bmp.getPixel32(6, 0), 0xFF0000FFu);
    EXPECT_EQ(alphaOf(bmp.getPixel32(7, 0)), 0x80);
    EXPECT_EQ(alphaOf(bmp.getPixel32(9, 1)), 0x80);
    EXPECT_EQ(bmp.getPixel32(9, 2), 0xFF0000FFu);
    bmp.clear();
    EXPECT_TRUE(alphaBox(bmp).empty());
}

// The game's animation path: a vector frame is rasterised into a bitmap of its bounds' size,
// drawn translated by -bounds, so that its art lands exactly at the bitmap's origin.
TEST(BitmapData, FrameRasterisedAtItsBoundsOffset) {
    auto clip = std::make_shared<MovieClip>();
    clip->addFrame([](Graphics& g) { // a rectangle well away from the registration point
        g.beginFill(0x3366CC);
        g.drawRect(-20, -15, 12, 9);
        g.endFill();
    });
    clip->addFrame([](Graphics& g) {
        g.beginFill(0xCC3300);
        g.drawCircle(50, 30, 10);
        g.endFill();
    });
    clip->setX(300); // the clip's own placement must not matter to draw()
    clip->setScaleX(3);

    clip->gotoAndStop(1);
    Rectangle b = clip->getBounds(clip.get());
    EXPECT_EQ(b, (Rectangle{-20, -15, 12, 9}));
    BitmapData rectBmp(int(std::ceil(b.width)), int(std::ceil(b.height)));
    rectBmp.draw(*clip, translate(-b.x, -b.y));
    for (int y = 0; y < rectBmp.height(); ++y)
        for (int x = 0; x < rectBmp.width(); ++x) ASSERT_EQ(rectBmp.getPixel32(x, y), 0xFF3366CCu) << x << "," << y;

    clip->gotoAndStop(2);
    b = clip->getBounds(clip.get());
    EXPECT_NEAR(b.x, 40, 0.01);
    EXPECT_NEAR(b.width, 20, 0.01);
    BitmapData circleBmp(int(std::ceil(b.width)), int(std::ceil(b.height)));
    circleBmp.draw(*clip, translate(-b.x, -b.y));
    const Box box = alphaBox(circleBmp);
    EXPECT_EQ(box.x0, 0);
    EXPECT_EQ(box.y0, 0);
    EXPECT_EQ(box.width(), circleBmp.width());
    EXPECT_EQ(box.height(), circleBmp.height());
    EXPECT_EQ(circleBmp.getPixel32(10, 10), 0xFFCC3300u); // the centre
    EXPECT_EQ(alphaOf(circleBmp.getPixel32(0, 0)), 0);    // a corner outside the circle

    // Into a larger sheet at an offset: the art moves with it, whole pixel for whole pixel.
    BitmapData sheet(64, 64);
    clip->gotoAndStop(1);
    sheet.draw(*clip, translate(20 + 5, 15 + 7));
    const Box placed = alphaBox(sheet);
    EXPECT_EQ(placed.x0, 5);
    EXPECT_EQ(placed.y0, 7);
    EXPECT_EQ(placed.width(), 12);
    EXPECT_EQ(placed.height(), 9);
}

TEST(BitmapData, DrawAppliesTheColourTransformToTheSourceOnly) {
    BitmapData bmp(10, 10, true, 0xFF00FF00);
    auto red = rectShape(0xFF0000, 0, 0, 5, 10);
    ColorTransform toBlue;
    toBlue.redMultiplier = 0;
    toBlue.blueOffset = 255;
    bmp.draw(*red, {}, toBlue);
    EXPECT_EQ(bmp.getPixel32(2, 5), 0xFF0000FFu);
    EXPECT_EQ(bmp.getPixel32(7, 5), 0xFF00FF00u); // untouched: the tint is not applied to what was there
    // Half alpha through the transform.
    BitmapData faded(4, 4);
    ColorTransform half;
    half.alphaMultiplier = 0.5;
    faded.draw(*rectShape(0xFFFFFF, 0, 0, 4, 4), {}, half);
    EXPECT_NEAR(alphaOf(faded.getPixel32(1, 1)), 128, 1);
}

TEST(BitmapData, DrawIgnoresTheSourcesOwnPlacementButDrawsItsChildren) {
    auto parent = std::make_shared<Sprite>();
    parent->setX(100);
    parent->setAlpha(0.2);
    auto child = rectShape(0xFFFFFF, 0, 0, 2, 2);
    child->setX(3);
    parent->addChild(child);
    BitmapData bmp(8, 8);
    bmp.draw(*parent);
    EXPECT_EQ(bmp.getPixel32(3, 0), 0xFFFFFFFFu);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0u);
}

// Drawing a tree that shows this very bitmap reads the pixels as they were before the draw.
TEST(BitmapData, DrawingItselfReadsTheOriginalPixels) {
    auto data = std::make_shared<BitmapData>(4, 1);
    for (int x = 0; x < 4; ++x) data->setPixel32(x, 0, 0xFF000000u | uint32_t(x + 1));
    auto holder = std::make_shared<Sprite>();
    holder->addChild(std::make_shared<Bitmap>(data));
    data->draw(*holder, translate(1, 0));
    const uint32_t want[4] = {1, 1, 2, 3};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(data->getPixel32(x, 0), 0xFF000000u | want[x]) << x;
    data->drawBitmap(*data, translate(1, 0));
    const uint32_t again[4] = {1, 1, 1, 2};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(data->getPixel32(x, 0), 0xFF000000u | again[x]) << x;
}

TEST(BitmapData, DrawBitmapScalesWithOrWithoutSmoothing) {
    BitmapData src(2, 1);
    src.setPixel32(0, 0, 0xFF000000);
    src.setPixel32(1, 0, 0xFFFFFFFF);
    BitmapData sharp(8, 4), soft(8, 4);
    sharp.drawBitmap(src, {4, 0, 0, 4, 0, 0}, std::nullopt, false);
    soft.drawBitmap(src, {4, 0, 0, 4, 0, 0}, std::nullopt, true);
    EXPECT_EQ(sharp.getPixel32(3, 1), 0xFF000000u);
    EXPECT_EQ(sharp.getPixel32(4, 1), 0xFFFFFFFFu);
    const int mid = redOf(soft.getPixel32(3, 1));
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 255);
}

TEST(BitmapData, CopyPixelsBlendsOrReplaces) {
    BitmapData src(4, 4, true, 0x80FF0000); // half-transparent red
    BitmapData merged(4, 4, true, 0xFF0000FF), replaced(4, 4, true, 0xFF0000FF);
    merged.copyPixels(src, {0, 0, 2, 2}, {1, 1}, true);
    replaced.copyPixels(src, {0, 0, 2, 2}, {1, 1}, false);
    const uint32_t m = merged.getPixel32(1, 1);
    EXPECT_EQ(alphaOf(m), 255);
    EXPECT_NEAR(redOf(m), 128, 2);
    EXPECT_NEAR(blueOf(m), 127, 2);
    EXPECT_EQ(alphaOf(replaced.getPixel32(1, 1)), 0x80);
    EXPECT_EQ(redOf(replaced.getPixel32(1, 1)), 255);
    EXPECT_EQ(merged.getPixel32(3, 3), 0xFF0000FFu); // outside the 2x2 copy
    EXPECT_EQ(merged.getPixel32(0, 0), 0xFF0000FFu);
}

TEST(BitmapData, CopyPixelsClipsAtEdgesAndHandlesOverlapWithinOneBitmap) {
    BitmapData bmp(4, 1);
    for (int x = 0; x < 4; ++x) bmp.setPixel32(x, 0, 0xFF000000u | uint32_t(x + 1));
    // Source hangs off the left: only the part inside is copied, shifted with the destination.
    BitmapData dst(4, 1);
    dst.copyPixels(bmp, {-1, 0, 3, 1}, {0, 0}, false);
    EXPECT_EQ(dst.getPixel32(0, 0), 0u);
    EXPECT_EQ(dst.getPixel32(1, 0), 0xFF000001u);
    EXPECT_EQ(dst.getPixel32(2, 0), 0xFF000002u);
    // Shift right by one within the same bitmap: reads the original pixels.
    bmp.copyPixels(bmp, {0, 0, 3, 1}, {1, 0}, false);
    EXPECT_EQ(bmp.getPixel32(1, 0), 0xFF000001u);
    EXPECT_EQ(bmp.getPixel32(2, 0), 0xFF000002u);
    EXPECT_EQ(bmp.getPixel32(3, 0), 0xFF000003u);
}

// While locked, changes do not reach the owners; unlock tells them once.
TEST(BitmapData, LockHoldsUpdatesUntilTheLastUnlock) {
    auto data = std::make_shared<BitmapData>(4, 4);
    auto shown = std::make_shared<Bitmap>(data);
    const uint64_t r0 = data->revision();
    const uint64_t shownR0 = shown->revision();
    data->lock();
    data->lock();
    data->setPixel32(0, 0, 0xFFFFFFFF);
    data->fillRect({1, 1, 2, 2}, 0xFF00FF00);
    data->unlock();
    EXPECT_EQ(data->revision(), r0);
    EXPECT_EQ(shown->revision(), shownR0);
    EXPECT_TRUE(data->locked());
    data->unlock();
    EXPECT_FALSE(data->locked());
    EXPECT_EQ(data->revision(), r0 + 1);
    EXPECT_NE(shown->revision(), shownR0);
    EXPECT_EQ(data->getPixel32(0, 0), 0xFFFFFFFFu); // the writes themselves happened at once
    // Unlocked with nothing changed: no news.
    data->lock();
    data->unlock();
    EXPECT_EQ(data->revision(), r0 + 1);
    data->unlock(); // one too many is harmless
    EXPECT_FALSE(data->locked());
}

TEST(BitmapData, ChangesReachEveryBitmapShowingTheData) {
    auto data = std::make_shared<BitmapData>(2, 2);
    auto a = std::make_shared<Bitmap>(data);
    auto b = std::make_shared<Bitmap>(data);
    auto gone = std::make_shared<Bitmap>(data);
    gone.reset(); // detaches; a later change must not touch it
    const uint64_t ra = a->revision(), rb = b->revision();
    data->setPixel32(0, 0, 0xFF000000);
    EXPECT_NE(a->revision(), ra);
    EXPECT_NE(b->revision(), rb);
    // A bitmap that moved on to other data no longer hears the old one.
    b->setBitmapData(std::make_shared<BitmapData>(2, 2));
    const uint64_t rb2 = b->revision();
    data->setPixel32(1, 1, 0xFF000000);
    EXPECT_EQ(b->revision(), rb2);
}

TEST(BitmapData, CloneIsIndependent) {
    BitmapData bmp(3, 3, true, 0x80102030);
    auto copy = bmp.clone();
    EXPECT_EQ(copy->getPixel32(2, 2), bmp.getPixel32(2, 2));
    copy->setPixel32(2, 2, 0xFFFFFFFF);
    EXPECT_NE(bmp.getPixel32(2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(copy->transparent(), bmp.transparent());
}

TEST(BitmapData, ApplyColorTransformOnARegion) {
    BitmapData bmp(4, 1, true, 0xFF808080);
    ColorTransform ct;
    ct.redMultiplier = 2;
    ct.greenMultiplier = 0;
    ct.blueOffset = -128;
    bmp.applyColorTransform({2, 0, 2, 1}, ct);
    EXPECT_EQ(bmp.getPixel32(1, 0), 0xFF808080u);
    EXPECT_EQ(bmp.getPixel32(2, 0), 0xFFFF0000u);
}

TEST(BitmapData, ApplyFilterWritesTheHaloAroundTheDestination) {
    BitmapData src(10, 10);
    src.fillRect({4, 4, 2, 2}, 0xFFFFFFFF);
    BitmapData dst(30, 30);
    dst.applyFilter(src, {4, 4, 2, 2}, {14, 14}, GlowFilter(0x00FF00, 1, 4, 4, 2, 1));
    EXPECT_EQ(dst.getPixel32(14, 14), 0xFFFFFFFFu); // the object
    const uint32_t halo = dst.getPixel32(13, 14);     // beside it
    EXPECT_GT(alphaOf(halo), 0);
    EXPECT_EQ(greenOf(halo), 255);
    EXPECT_EQ(redOf(halo), 0);
    EXPECT_EQ(dst.getPixel32(2, 2), 0u); // far away
}

TEST(BitmapData, SavesAReadablePng) {
    const auto path = std::filesystem::temp_directory_path() / "velmora_render_bitmapdata.png";
    BitmapData bmp(5, 3, true, 0xFF112233);
    bmp.setPixel32(4, 2, 0x00000000);
    ASSERT_TRUE(bmp.savePng(path.string()));
    cairo_surface_t* back = cairo_image_surface_create_from_png(path.string().c_str());
    ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(back), 5);
    EXPECT_EQ(cairo_image_surface_get_height(back), 3);
    const auto* row0 = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(back));
    EXPECT_EQ(row0[0], 0xFF112233u);
    cairo_surface_destroy(back);
    std::filesystem::remove(path);
    EXPECT_FALSE(bmp.savePng("/nonexistent-dir/x/y.png")); // failure is reported, not hidden
}

TEST(Bitmap, IsHitByItsRectangleAndSizedByItsData) {
    auto data = std::make_shared<BitmapData>(10, 6); // fully transparent: still hit
    Bitmap bmp(data);
    EXPECT_EQ(bmp.contentBounds(), (Rectangle{0, 0, 10, 6}));
    EXPECT_TRUE(bmp.hitContent(0, 0));
    EXPECT_TRUE(bmp.hitContent(9.9, 5.9));
    EXPECT_FALSE(bmp.hitContent(10, 3));
    EXPECT_FALSE(bmp.hitContent(-0.1, 3));
    const uint64_t before = bmp.revision();
    bmp.setBitmapData(std::make_shared<BitmapData>(20, 20));
    EXPECT_NE(bmp.revision(), before);
    EXPECT_TRUE(bmp.hitContent(15, 15));
    bmp.setBitmapData(nullptr);
    EXPECT_TRUE(bmp.contentBounds().isEmpty());
    EXPECT_FALSE(bmp.hitContent(1, 1));
    const uint64_t r = bmp.revision();
    bmp.setSmoothing(false);
    EXPECT_NE(bmp.revision(), r);
}

// The opaque area holds only fully opaque pixels (a copy replaces what is under it there
// instead of blending), finds the inside of a soft-edged backdrop, and follows new paint.
TEST(BitmapData, OpaqueAreaHoldsOnlyOpaquePixels) {
    struct Case {
        const char* name;
        bool transparent;
        uint32_t fill;
        Rectangle solid; // filled opaque over the fill
        std::vector<std::pair<int, int>> seeThrough; // pixels then made half transparent
        PixelRect expected;
        bool exact; // else: any rectangle of opaque pixels at least half the expected size
    };
    const Case cases[] = {
        {"opaque format", false, 0xFF102030, {}, {}, {0, 0, 30, 20}, true},
        {"clear", true, 0, {}, {}, {}, true},
        {"all opaque", true, 0xFF102030, {}, {}, {0, 0, 30, 20}, true},
        {"soft edges", true, 0x80FF0000, {3, 2, 20, 14}, {}, {3, 2, 20, 14}, true},
        {"hole in the middle", true, 0xFF102030, {}, {{15, 10}}, {}, true},
        {"specks off the middle", true, 0xFF102030, {}, {{2, 2}, {25, 15}, {14, 3}}, {0, 4, 30, 11}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapData b(30, 20, c.transparent, c.fill);
        if (!c.solid.isEmpty()) b.fillRect(c.solid, 0xFF3366CC);
        for (auto [x, y] : c.seeThrough) b.setPixel32(x, y, 0x80FFFFFF);
        const PixelRect got = b.opaqueArea();
        if (c.exact) EXPECT_EQ(got, c.expected);
        else EXPECT_GE(int64_t(got.w) * got.h * 2, int64_t(c.expected.w) * c.expected.h);
        for (int y = got.y; y < got.y + got.h; ++y)
            for (int x = got.x; x < got.x + got.w; ++x) ASSERT_EQ(b.getPixel32(x, y) >> 24, 0xFFu) << x << "," << y;
    }
    BitmapData b(30, 20, true, 0xFF102030);
    EXPECT_EQ(b.opaqueArea(), (PixelRect{0, 0, 30, 20}));
    b.setPixel32(15, 10, 0);
    EXPECT_TRUE(b.opaqueArea().empty());
}
