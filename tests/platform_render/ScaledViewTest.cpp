#include <gtest/gtest.h>

#include "RenderTestUtil.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Motion.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SharpenBudget.hpp"

using namespace platform;
using namespace rendertest;

namespace {

// A picture that remembers its drawing: a white field with one black column, one pixel of it
// wide at scale 1, at x = 4 .. 5. Drawn anew at scale s the column is exactly s pixels wide;
// resampled it would be smeared over its neighbours.
std::shared_ptr<BitmapData> columnPicture(int* redraws = nullptr) {
    auto draw = [](BitmapData& into, double scale) {
        into.fillRect(into.rect(), 0xFFFFFFFF);
        into.fillRect({4 * scale, 0, scale, 10 * scale}, 0xFF000000);
    };
    auto data = std::make_shared<BitmapData>(10, 10, true);
    draw(*data, 1);
    data->setRedraw([draw, redraws](BitmapData& into, double scale) {
        if (redraws) ++*redraws;
        draw(into, scale);
    });
    return data;
}

// The three columns of a row of the target around where the column falls at scale 3.
struct Row {
    int before, first, last, after;
};
Row columnRow(const BitmapData& target, int y) {
    return {redOf(target.getPixel32(11, y)), redOf(target.getPixel32(12, y)), redOf(target.getPixel32(14, y)),
            redOf(target.getPixel32(15, y))};
}

class ScaledViewTest : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = Stage::create(40, 30);
    Renderer renderer{40, 30};
    std::shared_ptr<Bitmap> bitmap;

    void show(std::shared_ptr<BitmapData> data) {
        bitmap = std::make_shared<Bitmap>(std::move(data));
        stage->addChild(bitmap);
    }
};

// At three pixels a stage unit the picture is drawn anew at that scale: the column is three
// whole black pixels between white ones, in full and in partial redraws alike.
TEST_F(ScaledViewTest, APictureThatKeepsItsDrawingIsDrawnAnewAtTheTargetsScale) {
    show(columnPicture());
    for (bool partial : {false, true}) {
        SCOPED_TRACE(partial ? "partial redraw" : "full redraw");
        renderer.setPartialRedraw(partial);
        renderer.setView(120, 90, Matrix{3, 0, 0, 3, 0, 0});
        renderer.render(*stage);
        ASSERT_EQ(renderer.target().width(), 120);
        ASSERT_EQ(renderer.target().height(), 90);
        const Row row = columnRow(renderer.target(), 15);
        EXPECT_EQ(row.before, 255);
        EXPECT_EQ(row.first, 0);
        EXPECT_EQ(row.last, 0);
        EXPECT_EQ(row.after, 255);
        EXPECT_FALSE(renderer.wantsAnotherRender());
    }
}

// Pixels written after the drawing was kept are the picture now: they are resampled, never
// replaced by the old drawing.
TEST_F(ScaledViewTest, APictureWrittenToAfterwardsIsResampledNotRedrawn) {
    auto data = columnPicture();
    data->fillRect(data->rect(), 0xFFFFFFFF); // the column is painted over
    show(data);
    renderer.setView(120, 90, Matrix{3, 0, 0, 3, 0, 0});
    renderer.render(*stage);
    const Row row = columnRow(renderer.target(), 15);
    EXPECT_EQ(row.first, 255) << "the stale drawing showed the column again";
    EXPECT_EQ(row.last, 255);
}

// With no time left in a frame the picture is shown resampled (the column smeared, nothing
// missing), the renderer asks for another render, and that one draws it sharp.
TEST_F(ScaledViewTest, APictureLeftOverByTheBudgetIsSharpOnTheNextRender) {
    auto first = columnPicture();
    show(first);
    auto second = std::make_shared<Bitmap>(columnPicture());
    second->setY(10);
    stage->addChild(second);
    renderer.setPartialRedraw(true);
    renderer.setSharpenBudget(0); // one piece a frame
    renderer.setView(120, 90, Matrix{3, 0, 0, 3, 0, 0});
    renderer.render(*stage);
    EXPECT_TRUE(renderer.wantsAnotherRender());
    const Row resampled = columnRow(renderer.target(), 45);
    EXPECT_LT(resampled.first, 255) << "the left-over picture is shown, resampled";
    renderer.render(*stage);
    EXPECT_FALSE(renderer.wantsAnotherRender());
    const Row sharp = columnRow(renderer.target(), 45);
    EXPECT_EQ(sharp.before, 255);
    EXPECT_EQ(sharp.first, 0);
    EXPECT_EQ(sharp.last, 0);
    EXPECT_EQ(sharp.after, 255);
}

// The drawing is made once for a scale and kept; a new scale makes it anew; at scale 1 the
// picture's own pixels serve.
TEST(SharpPicture, IsMadeOncePerScale) {
    int redraws = 0;
    auto data = columnPicture(&redraws);
    EXPECT_EQ(data->sharpAt(1.0, nullptr), nullptr);
    const BitmapData* at2 = data->sharpAt(2.0, nullptr);
    ASSERT_NE(at2, nullptr);
    EXPECT_EQ(at2->width(), 20);
    EXPECT_EQ(redOf(at2->getPixel32(8, 0)), 0);
    EXPECT_EQ(redOf(at2->getPixel32(10, 0)), 255);
    EXPECT_EQ(data->sharpAt(2.0, nullptr), at2);
    EXPECT_EQ(redraws, 1);
    const BitmapData* at25 = data->sharpAt(2.5, nullptr);
    ASSERT_NE(at25, nullptr);
    EXPECT_EQ(at25->width(), 25);
    EXPECT_EQ(redraws, 2);
}

// A picture drawn anew that no render asks for lets its memory go; one in use keeps it.
TEST(SharpPicture, IsLetGoWhenNoRenderAsksForIt) {
    int hiddenRedraws = 0, shownRedraws = 0;
    auto hidden = columnPicture(&hiddenRedraws);
    auto shown = columnPicture(&shownRedraws);
    ASSERT_NE(hidden->sharpAt(3, nullptr), nullptr);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(shown->sharpAt(3, nullptr), nullptr);
        BitmapData::releaseIdleSharp(2);
    }
    EXPECT_GE(BitmapData::sharpBytes(), size_t(30 * 30 * 4)) << "the picture in use is kept";
    ASSERT_NE(shown->sharpAt(3, nullptr), nullptr);
    ASSERT_NE(hidden->sharpAt(3, nullptr), nullptr);
    EXPECT_EQ(shownRedraws, 1);
    EXPECT_EQ(hiddenRedraws, 2) << "the idle picture was let go and drawn again when asked for";
}

// A drawing beyond the largest kept picture is made at the largest scale that fits.
TEST(SharpPicture, NeverGrowsPastItsLimit) {
    auto data = std::make_shared<BitmapData>(4000, 10, true);
    data->setRedraw([](BitmapData&, double) {});
    const BitmapData* sharp = data->sharpAt(10, nullptr);
    ASSERT_NE(sharp, nullptr);
    EXPECT_LE(sharp->width(), 8192);
    EXPECT_LE(int64_t(sharp->width()) * sharp->height(), BitmapData::kMaxSharpPixels);
}

TEST(SharpenBudget, AllowsTheFirstPieceAndRefusesOnceSpent) {
    SharpenBudget none(0);
    EXPECT_TRUE(none.allows()) << "every render makes progress";
    EXPECT_FALSE(none.allows());
    EXPECT_TRUE(none.leftOver());
    SharpenBudget unlimited(-1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(unlimited.allows());
    EXPECT_FALSE(unlimited.leftOver());
}

// The stage through an offset and a scale: what it draws lands where the view puts it, and the
// rest of the target is cleared.
TEST_F(ScaledViewTest, TheViewPlacesTheStageInTheTarget) {
    stage->addChild(rectShape(0xFF0000, 0, 0, 40, 30));
    renderer.setView(100, 60, Matrix{2, 0, 0, 2, 10, 0});
    renderer.render(*stage);
    const BitmapData& t = renderer.target();
    EXPECT_EQ(t.getPixel32(9, 30), 0xFF000000u) << "left of the stage";
    EXPECT_EQ(t.getPixel32(10, 30), 0xFFFF0000u);
    EXPECT_EQ(t.getPixel32(89, 59), 0xFFFF0000u);
    EXPECT_EQ(t.getPixel32(90, 30), 0xFF000000u) << "right of the stage";
}

} // namespace

namespace {

// Drawn between two ticks, a moving object is where the fraction puts it, in full and partial
// redraws alike; a marked jump is drawn where it lands.
TEST(MotionPictures, AMovingObjectIsDrawnBetweenItsTicks) {
    auto stage = Stage::create(40, 10);
    auto mover = rectShape(0xFF0000, 0, 0, 2, 10);
    mover->setInterpolated(true);
    stage->addChild(mover);
    Renderer renderer(40, 10);
    renderer.setPartialRedraw(true);
    renderer.render(*stage);
    Motion::beginTick();
    mover->setX(20);
    struct Case {
        double fraction;
        bool jump;
        int drawnAt;
    };
    for (const Case& c : std::vector<Case>{{0.5, false, 10}, {0.25, false, 5}, {1, false, 20}, {0.5, true, 20}}) {
        if (c.jump) mover->markJump();
        Motion::setFraction(c.fraction);
        EXPECT_EQ(Motion::moving(), !c.jump && c.fraction < 1);
        renderer.render(*stage);
        const BitmapData& t = renderer.target();
        EXPECT_EQ(redOf(t.getPixel32(c.drawnAt, 5)), 255) << "at " << c.fraction;
        EXPECT_EQ(redOf(t.getPixel32(c.drawnAt + 2, 5)), 0) << "at " << c.fraction;
        EXPECT_EQ(redOf(t.getPixel32(c.drawnAt - 1, 5)), 0) << "at " << c.fraction;
    }
    Motion::setFraction(1);
    mover->setInterpolated(false);
}

} // namespace
