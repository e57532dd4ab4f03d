// Partial redraw draws exactly what a full redraw draws: one renderer redraws only what changed,
// another redraws everything, and after every change their pictures are compared pixel for
// pixel. The scene holds what the game's screens hold: a full-screen background, clipped
// layers, filtered and tinted objects, faded groups, text, frame-switching clips, bitmaps.
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "RenderTestUtil.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/filters/BitmapFilter.hpp"
#include "platform/filters/BlurFilter.hpp"
#include "platform/filters/GlowFilter.hpp"
#include "platform/render/DamageRegion.hpp"
#include "platform/render/Renderer.hpp"

using namespace platform;
using namespace rendertest;

namespace {

constexpr int kW = 240, kH = 180;

// The first pixel where two pictures differ, as "x,y: a vs b"; empty when they are the same.
std::string firstDifference(const BitmapData& a, const BitmapData& b) {
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (a.getPixel32(x, y) != b.getPixel32(x, y))
                return std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(a.getPixel32(x, y)) +
                       " vs " + std::to_string(b.getPixel32(x, y));
    return {};
}

int64_t redrawnArea(const Renderer& r) {
    int64_t sum = 0;
    for (const PixelRect& p : r.redrawn()) sum += int64_t(p.w) * p.h;
    return sum;
}

std::shared_ptr<Sprite> square(uint32_t rgb, double size) {
    auto s = std::make_shared<Sprite>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(0, 0, size, size);
    s->graphics().endFill();
    return s;
}

class PartialRedrawTest : public ::testing::Test {
public: // the table of changes below reaches in
    std::shared_ptr<Stage> stage = Stage::create(kW, kH);
    Renderer partial{kW, kH};
    Renderer full{kW, kH};

    std::shared_ptr<Sprite> layers = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> field = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> walker = square(0xCC8844, 10);
    std::shared_ptr<Sprite> other = square(0x4488CC, 14);
    std::shared_ptr<Sprite> glowing = square(0xFFFFFF, 16);
    std::shared_ptr<Sprite> group = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> panel = std::make_shared<Sprite>();
    std::shared_ptr<MovieClip> button = std::make_shared<MovieClip>();
    std::shared_ptr<TextField> label = std::make_shared<TextField>();
    std::shared_ptr<BitmapData> pixels = std::make_shared<BitmapData>(12, 12, true, 0xFF20A020);
    std::shared_ptr<Bitmap> picture = std::make_shared<Bitmap>(pixels);
    std::shared_ptr<Shape> bar = rectShape(0x40C040, 0, 0, 30, 4);

    void SetUp() override {
        partial.setPartialRedraw(true);
        layers->setClipRect(Rectangle{0, 0, kW, kH});
        layers->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(kW, kH, false, 0xFF336633)));
        walker->setX(20);
        walker->setY(30);
        other->setX(26);
        other->setY(34);
        glowing->setX(120);
        glowing->setY(40);
        glowing->setFilters({std::make_shared<GlowFilter>(0xFFCC00, 1, 8, 8, 2, 1)});
        group->addChild(rectShape(0xFF0000, 0, 0, 30, 10));
        group->addChild(rectShape(0x0000FF, 10, 4, 30, 10));
        group->setAlpha(0.5);
        group->setX(30.5);
        group->setY(120.25);
        bar->setX(60);
        bar->setY(20);
        picture->setX(180);
        picture->setY(20);
        field->addChild(walker);
        field->addChild(other);
        field->addChild(glowing);
        field->addChild(group);
        field->addChild(bar);
        field->addChild(picture);
        layers->addChild(field);

        // A screen's panel: clipped, with a five-frame button and a caption.
        panel->setX(140);
        panel->setY(100);
        panel->setClipRect(Rectangle{0, 0, 90, 70});
        panel->graphics().beginFill(0x202040);
        panel->graphics().drawRect(0, 0, 90, 70);
        panel->graphics().endFill();
        for (uint32_t f = 0; f < 5; ++f)
            button->addFrame([f](Graphics& g) {
                g.beginFill(0x2255AA + f * 0x101000);
                g.drawRoundRect(0, 0, 40, 20, 6, 6);
                g.endFill();
            });
        button->setX(10);
        button->setY(10);
        panel->addChild(button);
        label->setBoxSize(80, 20);
        label->setTextColor(0xFFFFFF);
        label->setText("Start");
        label->setX(8);
        label->setY(40);
        panel->addChild(label);
        layers->addChild(panel);
        stage->addChild(layers);
    }

    // Draws a frame both ways; false (with the first differing pixel) when they differ.
    ::testing::AssertionResult sameAfterFrame() {
        partial.render(*stage);
        full.render(*stage);
        const std::string diff = firstDifference(partial.target(), full.target());
        if (diff.empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "first difference at " << diff;
    }
};

struct Change {
    const char* what;
    std::function<void(PartialRedrawTest&)> apply;
};

} // namespace

// Every kind of change, one after another on the same scene, so each meets what the ones before
// it left; some are undone later, which must redraw what they covered.
TEST_F(PartialRedrawTest, EveryChangeDrawsWhatAFullRedrawDraws) {
    using T = PartialRedrawTest;
    const std::vector<Change> changes = {
        {"nothing", [](T&) {}},
        {"a move by whole pixels", [](T& t) { t.walker->setX(40); }},
        {"a move by a fraction", [](T& t) { t.walker->setY(31.37); }},
        {"a mirror", [](T& t) { t.walker->setScaleX(-1); }},
        {"a rotation", [](T& t) { t.other->setRotation(33); }},
        {"a scale of a bar", [](T& t) { t.bar->setScaleX(0.4); }},
        {"an overlap by moving under", [](T& t) { t.other->setX(38); }},
        {"a swap of order", [](T& t) { t.field->setChildIndex(t.walker.get(), 1); }},
        {"a move to the bottom", [](T& t) { t.field->setChildIndex(t.picture.get(), 0); }},
        {"hidden", [](T& t) { t.other->setVisible(false); }},
        {"shown again", [](T& t) { t.other->setVisible(true); }},
        {"faded", [](T& t) { t.walker->setAlpha(0.3); }},
        {"faded out", [](T& t) { t.walker->setAlpha(0); }},
        {"faded in", [](T& t) { t.walker->setAlpha(1); }},
        {"a glow that grows", [](T& t) { t.glowing->setFilters({std::make_shared<GlowFilter>(0xFFCC00, 1, 16, 16, 2, 1)}); }},
        {"a glow that moves", [](T& t) { t.glowing->setX(100.6); }},
        {"a glow that goes", [](T& t) { t.glowing->setFilters({}); }},
        {"a blur that comes", [](T& t) { t.other->setFilters({std::make_shared<BlurFilter>(6, 6, 2)}); }},
        {"a tint", [](T& t) {
             ColorTransform ct;
             ct.redMultiplier = 0.5;
             ct.blueOffset = 80;
             t.walker->setColorTransform(ct);
         }},
        {"drawing inside a tinted object", [](T& t) {
             t.walker->graphics().beginFill(0xFFFFFF);
             t.walker->graphics().drawCircle(4, 4, 3);
             t.walker->graphics().endFill();
         }},
        {"a faded group's child moves", [](T& t) { t.group->getChildAt(1)->setX(16); }},
        {"a faded group fades more", [](T& t) { t.group->setAlpha(0.25); }},
        {"a button's hover frame", [](T& t) { t.button->gotoAndStop(2); }},
        {"a button's press frame", [](T& t) { t.button->gotoAndStop(3); }},
        {"new text", [](T& t) { t.label->setText("Continue"); }},
        {"a caret-like blink", [](T& t) { t.label->setText("Continue_"); }},
        {"text at a fraction", [](T& t) { t.label->setX(8.5); }},
        {"a clip that narrows", [](T& t) { t.panel->setClipRect(Rectangle{0, 0, 50, 40}); }},
        {"a clip that widens", [](T& t) { t.panel->setClipRect(Rectangle{0, 0, 120, 90}); }},
        {"a clipped panel moves", [](T& t) { t.panel->setX(120); }},
        {"a child moves out of the clip", [](T& t) { t.button->setX(100); }},
        {"pixels of a bitmap", [](T& t) { t.pixels->fillRect(Rectangle{2, 2, 4, 4}, 0xFFFF00FF); }},
        {"a bitmap's data swapped", [](T& t) {
             t.picture->setBitmapData(std::make_shared<BitmapData>(20, 8, true, 0x80FFFFFF));
         }},
        {"an object removed", [](T& t) { t.field->removeChild(t.other.get()); }},
        {"an object added at the bottom", [](T& t) { t.field->addChildAt(t.other, 0); }},
        {"an object taken into another parent", [](T& t) { t.panel->addChild(t.walker); }},
        {"a new object", [](T& t) {
             auto dot = square(0xFF00FF, 6);
             dot->setX(200);
             dot->setY(160);
             t.field->addChild(dot);
         }},
        {"an object destroyed", [](T& t) { t.field->removeChildAt(t.field->numChildren() - 1); }},
        {"a whole layer moves", [](T& t) { t.field->setY(5); }},
        {"a container scaled", [](T& t) { t.field->setScaleX(1.25); }},
        {"the layers' root hidden", [](T& t) { t.layers->setVisible(false); }},
        {"the layers' root shown", [](T& t) { t.layers->setVisible(true); }},
        {"the background removed", [](T& t) { t.layers->removeChildAt(0); }},
        {"a move over black", [](T& t) { t.bar->setY(60); }},
    };
    ASSERT_TRUE(sameAfterFrame()) << "first frame";
    for (const Change& c : changes) {
        c.apply(*this);
        EXPECT_TRUE(sameAfterFrame()) << c.what;
        EXPECT_TRUE(sameAfterFrame()) << c.what << ", the frame after";
    }
}

// Content left alone for long keeps its kept rasters as under full redraws: while one object
// moves for three seconds, the still panel is asked for but not drawn; when the change reaches
// it, it is copied from the same raster a full redraw copies.
TEST_F(PartialRedrawTest, StillContentKeepsItsRastersWhileOthersMove) {
    auto still = std::make_shared<Sprite>();
    still->graphics().beginFill(0xE0E040);
    still->graphics().drawCircle(0, 0, 9);
    still->graphics().endFill();
    still->setX(100.3); // off the rasters' quarter pixels: a raster lands apart from exact drawing
    still->setY(150.6);
    field->addChild(still);
    ASSERT_TRUE(sameAfterFrame());
    for (int n = 0; n < 90; ++n) {
        walker->setX(20 + n % 30);
        ASSERT_TRUE(sameAfterFrame()) << "frame " << n;
    }
    glowing->setX(96); // a glow that reaches over it
    glowing->setY(140);
    EXPECT_TRUE(sameAfterFrame());
    field->setY(3); // the whole field moves
    EXPECT_TRUE(sameAfterFrame());
    EXPECT_TRUE(sameAfterFrame());
}

// What makes partial redraw worth having: a still stage draws nothing, and a small change draws
// little, near the change (twice: the frame after settles what was drawn for the first time).
TEST_F(PartialRedrawTest, DrawsNothingWhenStillAndLittleForASmallChange) {
    partial.render(*stage);
    EXPECT_EQ(redrawnArea(partial), int64_t(kW) * kH) << "the first frame draws everything";
    partial.render(*stage);
    EXPECT_EQ(redrawnArea(partial), int64_t(kW) * kH) << "and settles it";
    partial.render(*stage);
    EXPECT_TRUE(partial.redrawn().empty());

    walker->setX(21);
    partial.render(*stage);
    ASSERT_EQ(partial.redrawn().size(), 1u);
    const PixelRect moved = partial.redrawn().front();
    EXPECT_TRUE(moved.contains(PixelRect{20, 30, 11, 10})) << "where it was and where it is";
    EXPECT_LT(redrawnArea(partial), 20 * 20);
    partial.render(*stage);
    ASSERT_EQ(partial.redrawn().size(), 1u);
    EXPECT_EQ(partial.redrawn().front(), moved);
    partial.render(*stage);
    EXPECT_TRUE(partial.redrawn().empty());

    // Two changes far apart are drawn as two small areas, not one large one.
    walker->setX(22);
    button->gotoAndStop(2);
    partial.render(*stage);
    EXPECT_EQ(partial.redrawn().size(), 2u);
    EXPECT_LT(redrawnArea(partial), 20 * 20 + 50 * 30);

    // An object that changes but cannot be seen draws nothing.
    walker->setVisible(false);
    partial.render(*stage);
    partial.render(*stage);
    walker->setX(90);
    partial.render(*stage);
    EXPECT_TRUE(partial.redrawn().empty());
}

// The way back to a whole redraw: asked for, or with partial redraw turned off.
TEST_F(PartialRedrawTest, AWholeRedrawCanBeAskedFor) {
    for (int i = 0; i < 3; ++i) partial.render(*stage);
    partial.redrawAll();
    partial.render(*stage);
    EXPECT_EQ(redrawnArea(partial), int64_t(kW) * kH);
    partial.render(*stage);
    partial.render(*stage);
    EXPECT_TRUE(partial.redrawn().empty());
    partial.setPartialRedraw(false);
    partial.render(*stage);
    EXPECT_EQ(redrawnArea(partial), int64_t(kW) * kH);
}

// When most of the target changes frame after frame, finding what changed costs more than it
// saves: the renderer draws the whole target for a while without looking, then looks again.
TEST_F(PartialRedrawTest, ChangesOverMostOfTheTargetTurnToFullRedrawsForAWhile) {
    const int64_t whole = int64_t(kW) * kH;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(sameAfterFrame());
    ASSERT_TRUE(partial.redrawn().empty());

    // Small changes, however many frames in a row, stay small.
    for (int i = 0; i < 2 * Renderer::kLargeDamageFrames; ++i) {
        walker->setX(20 + i % 2);
        ASSERT_TRUE(sameAfterFrame());
        EXPECT_LT(redrawnArea(partial), whole / 4);
    }
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(sameAfterFrame());
    ASSERT_TRUE(partial.redrawn().empty());

    // The whole scene shifts a pixel back and forth: large damage, frame after frame.
    for (int i = 0; i < Renderer::kLargeDamageFrames; ++i) {
        field->setX(i % 2 ? 0 : 1);
        layers->setY(i % 2 ? 0 : 1);
        ASSERT_TRUE(sameAfterFrame()) << i;
    }
    // From here on the target is drawn whole while anything changes, however little...
    for (int i = 0; i < Renderer::kFullRedrawFrames / 2; ++i) {
        walker->setX(25 + i % 2);
        ASSERT_TRUE(sameAfterFrame()) << i;
        EXPECT_EQ(redrawnArea(partial), whole) << i;
    }
    // ...and once the stage stops changing, the tracker looks afresh: a still scene soon draws
    // nothing again, a small change little.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(sameAfterFrame());
    EXPECT_TRUE(partial.redrawn().empty());
    walker->setX(24);
    ASSERT_TRUE(sameAfterFrame());
    EXPECT_GT(redrawnArea(partial), 0);
    EXPECT_LT(redrawnArea(partial), 20 * 20);

    // The span ends by itself too: small changes every frame past it are drawn small again.
    for (int i = 0; i < Renderer::kLargeDamageFrames; ++i) {
        field->setX(i % 2 ? 0 : 1);
        ASSERT_TRUE(sameAfterFrame()) << i;
    }
    for (int i = 0; i < Renderer::kFullRedrawFrames + 2; ++i) {
        walker->setX(25 + i % 2);
        ASSERT_TRUE(sameAfterFrame()) << i;
    }
    EXPECT_LT(redrawnArea(partial), 20 * 20);
}

// The rectangles a frame draws never overlap, stay on the target and stay few.
TEST(DamageRegion, KeepsAFewRectanglesThatDoNotOverlap) {
    DamageRegion region(400, 300);
    const std::vector<PixelRect> added = {
        {10, 10, 20, 20},  {15, 15, 20, 20}, {100, 10, 5, 5},  {200, 200, 10, 10}, {300, 10, 10, 10},
        {10, 250, 10, 10}, {350, 250, 9, 9}, {150, 150, 4, 4}, {-20, -20, 25, 25}, {390, 290, 30, 30},
        {250, 100, 6, 6},  {60, 120, 3, 3},
    };
    for (const PixelRect& r : added) {
        region.add(r);
        EXPECT_LE(region.rects().size(), DamageRegion::kMaxRects);
        for (size_t a = 0; a < region.rects().size(); ++a) {
            EXPECT_TRUE(region.bounds().contains(region.rects()[a]));
            for (size_t b = a + 1; b < region.rects().size(); ++b)
                EXPECT_TRUE(region.rects()[a].intersect(region.rects()[b]).empty());
        }
    }
    // Every added pixel is still covered.
    for (const PixelRect& r : added) {
        const PixelRect on = r.intersect(region.bounds());
        for (int y = on.y; y < on.y + on.h; ++y)
            for (int x = on.x; x < on.x + on.w; ++x) {
                bool covered = false;
                for (const PixelRect& k : region.rects()) covered = covered || k.contains(PixelRect{x, y, 1, 1});
                ASSERT_TRUE(covered) << x << "," << y;
            }
    }
}

TEST(DamageRegion, MostOfTheTargetBecomesAllOfIt) {
    DamageRegion region(100, 100);
    region.add({0, 0, 100, 40});
    EXPECT_FALSE(region.whole());
    region.add({0, 60, 100, 40});
    EXPECT_TRUE(region.whole());
    region.clear();
    EXPECT_TRUE(region.empty());
    region.add({200, 200, 5, 5}); // off the target
    EXPECT_TRUE(region.empty());
}
