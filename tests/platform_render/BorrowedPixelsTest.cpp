// A renderer drawing into pixels it does not own (a window's own surface) draws the picture a
// renderer on its own target draws, frame after frame and at any size, writes nothing outside
// the picture's rows, and once it has let go of the pixels never touches them again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cairo.h>
#include <cstring>
#include <string>
#include <vector>

#include "RenderTestUtil.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/filters/GlowFilter.hpp"
#include "platform/render/Renderer.hpp"

using namespace platform;
using namespace rendertest;

namespace {

constexpr int kStageW = 160, kStageH = 120;
// What no renderer draws: memory outside the picture, or not drawn yet, holds it.
constexpr uint32_t kSentinel = 0x12345678;

// Memory standing for a window surface: rows wider than the picture (as an X image may have),
// filled with the sentinel.
struct OutsidePixels {
    int width, height, stride;
    std::vector<uint32_t> words;

    OutsidePixels(int w, int h, int padWords = 3)
        : width(w), height(h), stride((w + padWords) * 4), words(size_t(stride / 4) * size_t(h), kSentinel) {}
    unsigned char* data() { return reinterpret_cast<unsigned char*>(words.data()); }
    uint32_t at(int x, int y) const { return words[size_t(y) * size_t(stride / 4) + size_t(x)]; }
    bool paddingUntouched() const {
        for (int y = 0; y < height; ++y)
            for (int x = width; x < stride / 4; ++x)
                if (at(x, y) != kSentinel) return false;
        return true;
    }
    std::vector<uint32_t> snapshot() const { return words; }
};

// The first pixel where the outside pixels differ from a renderer's own target (both as cairo
// keeps them: premultiplied ARGB), as "x,y: a vs b"; empty when they are the same.
std::string firstDifference(const OutsidePixels& outside, const BitmapData& own) {
    if (own.width() != outside.width || own.height() != outside.height) return "sizes differ";
    for (int y = 0; y < outside.height; ++y)
        for (int x = 0; x < outside.width; ++x) {
            const uint32_t mine = own.getPixel32(x, y);
            // getPixel32 unpremultiplies: every shown pixel is opaque, so the words compare as is.
            if (outside.at(x, y) != mine)
                return std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(outside.at(x, y)) +
                       " vs " + std::to_string(mine);
        }
    return {};
}

Matrix scaleBy(double s, double tx = 0, double ty = 0) { return Matrix{s, 0, 0, s, tx, ty}; }

class BorrowedPixelsTest : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = Stage::create(kStageW, kStageH);
    Renderer borrowing{kStageW, kStageH};
    Renderer owning{kStageW, kStageH};
    std::shared_ptr<Sprite> walker = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> glowing = std::make_shared<Sprite>();
    std::shared_ptr<TextField> label = std::make_shared<TextField>();

    void SetUp() override {
        borrowing.setPartialRedraw(true);
        owning.setPartialRedraw(true);
        stage->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(kStageW, kStageH, false, 0xFF336633)));
        stage->addChild(rectShape(0x8080C0, 10, 10, 50, 30, 0.5));
        walker->graphics().beginFill(0xCC8844);
        walker->graphics().drawCircle(0, 0, 7);
        walker->graphics().endFill();
        walker->setX(30);
        walker->setY(60);
        stage->addChild(walker);
        glowing->addChild(rectShape(0xFFFFFF, 0, 0, 12, 12));
        glowing->setX(110);
        glowing->setY(20);
        glowing->setFilters({std::make_shared<GlowFilter>(0xFFCC00, 1.0, 6, 6, 2)});
        stage->addChild(glowing);
        label->setText("Level 27");
        label->setX(90);
        label->setY(90);
        stage->addChild(label);
    }

    // Both renderers draw the stage as it is now; the borrowed pixels must show what the own
    // target shows.
    void renderBoth(const OutsidePixels& outside, const std::string& when) {
        borrowing.render(*stage);
        owning.render(*stage);
        EXPECT_EQ(firstDifference(outside, owning.target()), "") << when;
        EXPECT_TRUE(outside.paddingUntouched()) << when << ": the renderer wrote past the picture's rows";
    }

    // A walk across the stage and a few other changes, each drawn as a partial redraw.
    void playChanges(const OutsidePixels& outside) {
        for (int step = 1; step <= 6; ++step) {
            walker->setX(30 + step * 9);
            walker->setY(60 + (step % 2) * 5);
            if (step == 3) glowing->setAlpha(0.5);
            if (step == 4) label->setText("Level 28");
            if (step == 5) glowing->setVisible(false);
            renderBoth(outside, "after step " + std::to_string(step));
        }
    }
};

// The first frame covers whatever the memory held; every frame after it, drawn in part, is the
// picture a renderer on its own target draws, at the stage's size and scaled.
TEST_F(BorrowedPixelsTest, DrawsThePictureItsOwnTargetWouldFrameAfterFrame) {
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const int w = int(kStageW * scale), h = int(kStageH * scale);
        OutsidePixels outside(w, h);
        ASSERT_TRUE(borrowing.drawInto(outside.data(), w, h, outside.stride, scaleBy(scale)));
        EXPECT_TRUE(borrowing.drawsIntoBorrowedPixels());
        EXPECT_EQ(cairo_image_surface_get_data(borrowing.target().surface()), outside.data());
        owning.setView(w, h, scaleBy(scale));
        renderBoth(outside, "first frame");
        playChanges(outside);
        // A still stage settles the last change, then draws nothing.
        renderBoth(outside, "settling");
        borrowing.render(*stage);
        EXPECT_TRUE(borrowing.redrawn().empty());
        borrowing.letGoOfPixels();
        walker->setX(30);
        walker->setY(60);
        glowing->setAlpha(1);
        glowing->setVisible(true);
        label->setText("Level 27");
    }
}

// After letting go, the memory may be gone: nothing reads or writes it any more, and the
// renderer goes on drawing the whole picture on pixels of its own.
TEST_F(BorrowedPixelsTest, LetGoPixelsAreNeverTouchedAgain) {
    OutsidePixels outside(kStageW, kStageH);
    ASSERT_TRUE(borrowing.drawInto(outside.data(), kStageW, kStageH, outside.stride, Matrix{}));
    renderBoth(outside, "while borrowed");
    borrowing.letGoOfPixels();
    EXPECT_FALSE(borrowing.drawsIntoBorrowedPixels());
    EXPECT_NE(cairo_image_surface_get_data(borrowing.target().surface()), outside.data());
    std::fill(outside.words.begin(), outside.words.end(), kSentinel);
    const std::vector<uint32_t> before = outside.snapshot();
    walker->setX(80);
    borrowing.render(*stage);
    owning.render(*stage);
    EXPECT_TRUE(outside.words == before) << "the renderer drew into pixels it had let go of";
    // Its own pixels were never drawn before: all of them are drawn now.
    ASSERT_EQ(borrowing.redrawn().size(), 1u);
    EXPECT_EQ(borrowing.redrawn()[0], (PixelRect{0, 0, kStageW, kStageH}));
    for (int y = 0; y < kStageH; ++y)
        for (int x = 0; x < kStageW; ++x)
            ASSERT_EQ(borrowing.target().getPixel32(x, y), owning.target().getPixel32(x, y)) << x << "," << y;
    // Letting go twice, or with nothing borrowed, changes nothing.
    borrowing.letGoOfPixels();
    EXPECT_FALSE(borrowing.drawsIntoBorrowedPixels());
}

// A window surface made anew at another size (the old one freed): the renderer moves to it,
// draws all of it, and leaves the old memory alone; a later change of view to its own pixels
// leaves the new memory alone too.
TEST_F(BorrowedPixelsTest, MovesToNewPixelsOfAnotherSize) {
    OutsidePixels first(kStageW, kStageH);
    ASSERT_TRUE(borrowing.drawInto(first.data(), kStageW, kStageH, first.stride, Matrix{}));
    renderBoth(first, "at the first size");

    const int w = kStageW * 2, h = kStageH * 2 + 40; // taller: the stage centred, more ground
    OutsidePixels second(w, h, 0);
    const Matrix view = scaleBy(2, 0, 20);
    const std::vector<uint32_t> firstBefore = first.snapshot();
    ASSERT_TRUE(borrowing.drawInto(second.data(), w, h, second.stride, view));
    owning.setView(w, h, view);
    renderBoth(second, "first frame at the new size");
    EXPECT_TRUE(first.words == firstBefore) << "the old pixels were drawn into";
    playChanges(second);
    EXPECT_TRUE(first.words == firstBefore) << "the old pixels were drawn into";

    // Back to pixels of its own at yet another size (a picture that no longer fills the window).
    const std::vector<uint32_t> secondBefore = second.snapshot();
    borrowing.setView(kStageW, kStageH, Matrix{});
    EXPECT_FALSE(borrowing.drawsIntoBorrowedPixels());
    walker->setX(20);
    borrowing.render(*stage);
    EXPECT_TRUE(second.words == secondBefore) << "the renderer drew into pixels it had left";
}

// Memory cairo cannot draw into is refused, and the renderer keeps the target it had.
TEST_F(BorrowedPixelsTest, RefusesPixelsCairoCannotDrawInto) {
    OutsidePixels outside(kStageW, kStageH);
    struct Case {
        const char* what;
        unsigned char* data;
        int width, height, stride;
    };
    const Case cases[] = {
        {"no memory", nullptr, kStageW, kStageH, outside.stride},
        {"rows shorter than the picture", outside.data(), kStageW, kStageH, kStageW * 4 - 4},
        {"rows not on whole pixels", outside.data(), kStageW, kStageH, outside.stride - 2},
        {"no pixels", outside.data(), 0, kStageH, outside.stride},
    };
    const unsigned char* own = cairo_image_surface_get_data(borrowing.target().surface());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(borrowing.drawInto(c.data, c.width, c.height, c.stride, Matrix{}));
        EXPECT_FALSE(borrowing.drawsIntoBorrowedPixels());
        EXPECT_EQ(cairo_image_surface_get_data(borrowing.target().surface()), own);
    }
}

} // namespace
