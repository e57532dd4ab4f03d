#include <gtest/gtest.h>

#include "RenderTestUtil.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/filters/BitmapFilter.hpp"

using namespace platform;
using namespace rendertest;

namespace {

// A single filter pass over a bitmap, in place.
void run(BitmapData& bmp, const BitmapFilter& f) {
    f.apply(bmp.surface());
    bmp.markChanged();
}

long alphaSum(const BitmapData& bmp) {
    long sum = 0;
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x) sum += alphaOf(bmp.getPixel32(x, y));
    return sum;
}

} // namespace

// The game's grey filter: each colour channel becomes 0.3086 r + 0.6094 g + 0.082 b.
TEST(ColorMatrixFilter, GreyMatrixOnKnownPixels) {
    struct Case { uint32_t in; uint32_t out; };
    const Case cases[] = {
        {0xFF806040, 0xFF676767}, // 39.50 + 58.50 + 5.25 = 103.25
        {0xFFFF0000, 0xFF4F4F4F}, // 78.69
        {0xFF0000FF, 0xFF151515}, // 20.91
        {0xFFFFFFFF, 0xFFFFFFFF}, // weights sum to 1
    };
    const ColorMatrixFilter grey(ColorMatrixFilter::greyMatrix());
    for (const auto& c : cases) {
        BitmapData bmp(1, 1, true, c.in);
        run(bmp, grey);
        EXPECT_EQ(bmp.getPixel32(0, 0), c.out) << std::hex << c.in;
    }
}

// The matrix sees unpremultiplied colour: a half-transparent red greys like an opaque one.
TEST(ColorMatrixFilter, WorksOnUnpremultipliedValuesAndKeepsAlpha) {
    BitmapData bmp(1, 1, true, 0x80FF0000);
    run(bmp, ColorMatrixFilter(ColorMatrixFilter::greyMatrix()));
    const uint32_t p = bmp.getPixel32(0, 0);
    EXPECT_EQ(alphaOf(p), 0x80);
    EXPECT_NEAR(redOf(p), 0x4F, 2);
    EXPECT_NEAR(blueOf(p), 0x4F, 2);
}

TEST(ColorMatrixFilter, OffsetsAreIn0To255AndResultsClamp) {
    BitmapData bmp(2, 1);
    bmp.setPixel32(0, 0, 0xFF204060);
    const ColorMatrixFilter f({2, 0, 0, 0, 0,     // red doubled
                               0, 1, 0, 0, 100,   // green + 100
                               0, 0, 0, 0, 300,   // blue forced past the top
                               0, 0, 0, 1, 0});
    run(bmp, f);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0xFF40A4FFu);
    EXPECT_EQ(bmp.getPixel32(1, 0), 0u); // transparent stays transparent without an alpha offset
}

class GlowFilterTest : public ::testing::Test {
protected:
    // A 10x10 opaque white square in the middle of a 40x40 transparent bitmap.
    BitmapData bmp{40, 40};
    void SetUp() override { bmp.fillRect({15, 15, 10, 10}, 0xFFFFFFFF); }
};

TEST_F(GlowFilterTest, HaloReachesPastTheShapeInTheGlowColour) {
    const GlowFilter glow(0xFF0000, 1, 8, 8, 2, 1);
    ASSERT_GE(glow.margin(), 4);
    run(bmp, glow);
    const uint32_t beside = bmp.getPixel32(13, 20); // two pixels left of the square
    EXPECT_GT(alphaOf(beside), 0);
    EXPECT_EQ(redOf(beside), 255);
    EXPECT_EQ(greenOf(beside), 0);
    EXPECT_EQ(bmp.getPixel32(20, 20), 0xFFFFFFFFu); // the object itself is drawn over the halo
    EXPECT_EQ(bmp.getPixel32(15, 15), 0xFFFFFFFFu);
    const Box box = alphaBox(bmp);
    EXPECT_LT(box.x0, 15);
    EXPECT_GE(box.x0, 15 - int(glow.margin()));
    EXPECT_EQ(bmp.getPixel32(2, 2), 0u); // beyond its reach
}

TEST_F(GlowFilterTest, StrengthAndAlphaScaleTheHalo) {
    auto weak = bmp.clone(), faint = bmp.clone();
    run(bmp, GlowFilter(0x00FF00, 1, 8, 8, 4, 1));
    run(*weak, GlowFilter(0x00FF00, 1, 8, 8, 1, 1));
    run(*faint, GlowFilter(0x00FF00, 0.25, 8, 8, 1, 1));
    const int strong = alphaOf(bmp.getPixel32(12, 20));
    const int normal = alphaOf(weak->getPixel32(12, 20));
    const int low = alphaOf(faint->getPixel32(12, 20));
    EXPECT_GT(strong, normal);
    EXPECT_GT(normal, low);
    EXPECT_GT(low, 0);
}

TEST(BlurFilter, SpreadsAPointWithinItsReachAndKeepsTheTotal) {
    struct Case { double bx, by; int quality; };
    const Case cases[] = {{4, 4, 1}, {8, 2, 1}, {4, 4, 3}, {6, 0, 2}};
    for (const auto& c : cases) {
        BitmapData bmp(41, 41);
        bmp.fillRect({18, 18, 5, 5}, 0xFFFFFFFF);
        const long before = alphaSum(bmp);
        const BlurFilter blur(c.bx, c.by, c.quality);
        run(bmp, blur);
        const Box box = alphaBox(bmp);
        const int reachX = int(c.bx / 2) * c.quality, reachY = int(c.by / 2) * c.quality;
        EXPECT_EQ(box.x0, 18 - reachX) << c.bx << "x" << c.by << " q" << c.quality;
        EXPECT_EQ(box.y0, 18 - reachY) << c.bx << "x" << c.by << " q" << c.quality;
        EXPECT_LE(std::max(reachX, reachY), int(blur.margin()));
        EXPECT_NEAR(double(alphaSum(bmp)), double(before), before * 0.03);
    }
}

TEST(BlurFilter, ColoursStayConsistentWithAlpha) {
    BitmapData bmp(20, 20);
    bmp.fillRect({8, 8, 4, 4}, 0xFF3080F0);
    run(bmp, BlurFilter(6, 6, 2));
    // A blurred edge is a fainter copy of the same colour, never a colour that was not there.
    const uint32_t edge = bmp.getPixel32(6, 10);
    ASSERT_GT(alphaOf(edge), 0);
    ASSERT_LT(alphaOf(edge), 255);
    EXPECT_NEAR(redOf(edge), 0x30, 6);
    EXPECT_NEAR(greenOf(edge), 0x80, 6);
    EXPECT_NEAR(blueOf(edge), 0xF0, 6);
}
