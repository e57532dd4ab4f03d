// The renderer's kept pixels: rasters of vector content, the kept bottom of the scene, and
// whole-pixel copies straight onto the target. Each must look like drawing everything afresh.
#include <cairo.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "RenderTestUtil.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/filters/BitmapFilter.hpp"
#include "platform/filters/GlowFilter.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/VectorCache.hpp"

using namespace platform;
using namespace rendertest;

namespace {

constexpr int kW = 160, kH = 100;

// A rounded, outlined badge: antialiased edges everywhere.
void drawBadge(Graphics& g, uint32_t fill) {
    g.lineStyle(1.5, 0xFFFFFF);
    g.beginFill(fill);
    g.drawRoundRect(0, 0, 24, 12, 8);
    g.endFill();
}

std::shared_ptr<Shape> badge(double x, double y, uint32_t fill = 0x3366CC) {
    auto s = std::make_shared<Shape>();
    drawBadge(s->graphics(), fill);
    s->setX(x);
    s->setY(y);
    return s;
}

// A gauge that shows one of two drawings by its own state, as a health stick picks its tone:
// the kept rasters must follow what is drawn, not which object draws it.
class Gauge : public Shape {
public:
    Gauge() {
        drawBadge(looks_[0], 0x00FF00);
        drawBadge(looks_[1], 0xFF0000);
    }
    void setLow(bool low) {
        low_ = low;
        invalidate();
    }
    bool vectorContent(VectorContent& out) const override {
        out.add(&looks_[low_ ? 1 : 0]);
        return true;
    }

private:
    Graphics looks_[2];
    bool low_ = false;
};

uint32_t px(const Renderer& r, int x, int y) { return r.target().getPixel32(x, y); }

int maxChannelDifference(const BitmapData& a, const BitmapData& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
            for (int shift : {0, 8, 16, 24}) worst = std::max(worst, std::abs(channel(p, shift) - channel(q, shift)));
        }
    return worst;
}

// The amount of a channel in a picture and where its centre lies.
struct Paint {
    double amount = 0, x = 0, y = 0;
};
Paint paintOf(const BitmapData& b, int shift) {
    Paint p;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const double v = channel(b.getPixel32(x, y), shift);
            p.amount += v;
            p.x += v * (x + 0.5);
            p.y += v * (y + 0.5);
        }
    if (p.amount > 0) {
        p.x /= p.amount;
        p.y /= p.amount;
    }
    return p;
}

class KeptPixelsTest : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = Stage::create(kW, kH);
    Renderer renderer{kW, kH};

    const BitmapData& frame() {
        renderer.render(*stage);
        return renderer.target();
    }
    // The stage drawn afresh, nothing kept.
    std::unique_ptr<BitmapData> fresh() const {
        auto b = std::make_unique<BitmapData>(kW, kH, true, 0xFF000000);
        b->draw(*stage);
        return b;
    }
    int differenceFromFresh() {
        const BitmapData& shown = frame();
        return maxChannelDifference(shown, *fresh());
    }
};

} // namespace

// Content is drawn directly the first time, kept from the second, and copied while it only
// moves by whole pixels; the copies look like exact drawing.
TEST_F(KeptPixelsTest, VectorContentIsKeptFromTheSecondFrameAndCopiedWhileItMovesByWholePixels) {
    auto s = badge(10, 10);
    stage->addChild(s);
    EXPECT_LE(differenceFromFresh(), 1);
    EXPECT_EQ(renderer.rasterRebuilds(), 0u);
    EXPECT_LE(differenceFromFresh(), 1);
    EXPECT_EQ(renderer.rasterRebuilds(), 1u);
    for (int x : {11, 40, 90}) {
        s->setX(x);
        s->setY(x / 2);
        EXPECT_LE(differenceFromFresh(), 1) << x;
    }
    EXPECT_EQ(renderer.rasterRebuilds(), 1u);
    EXPECT_GE(renderer.rasterReuses(), 4u);
}

TEST_F(KeptPixelsTest, EqualDrawingsOfDifferentObjectsShareOneRaster) {
    for (int i = 0; i < 5; ++i) stage->addChild(badge(5 + 30 * i, 20 + 10 * i));
    EXPECT_LE(differenceFromFresh(), 1);
    EXPECT_LE(differenceFromFresh(), 1);
    EXPECT_EQ(renderer.rasterRebuilds(), 1u);
    // Another colour is another drawing.
    stage->addChild(badge(5, 70, 0xCC3333));
    frame();
    EXPECT_LE(differenceFromFresh(), 1);
    EXPECT_EQ(renderer.rasterRebuilds(), 2u);
}

// Whatever changes what is drawn shows in the very frame after the change.
TEST_F(KeptPixelsTest, ChangesShowAtOnce) {
    auto s = badge(10, 10);
    auto clip = std::make_shared<MovieClip>();
    clip->addFrame([](Graphics& g) { drawBadge(g, 0x00FF00); });
    clip->addFrame([](Graphics& g) { drawBadge(g, 0xFF00FF); });
    clip->setX(60);
    clip->setY(10);
    auto gauge = std::make_shared<Gauge>();
    gauge->setX(110);
    gauge->setY(10);
    stage->addChild(s);
    stage->addChild(clip);
    stage->addChild(gauge);
    frame();
    frame();
    EXPECT_EQ(greenOf(px(renderer, 72, 16)), 255);
    EXPECT_EQ(greenOf(px(renderer, 122, 16)), 255);

    s->graphics().clear();
    drawBadge(s->graphics(), 0xFFFF00);
    clip->gotoAndStop(2);
    gauge->setLow(true);
    EXPECT_LE(differenceFromFresh(), 1);
    EXPECT_EQ(px(renderer, 22, 16), 0xFFFFFF00u);
    EXPECT_EQ(px(renderer, 72, 16), 0xFFFF00FFu);
    EXPECT_EQ(px(renderer, 122, 16), 0xFFFF0000u);
    EXPECT_LE(differenceFromFresh(), 1); // now from the rasters of the new drawings

    s->setScaleX(2); // a new scale is a new raster, not a stretched copy
    s->setRotation(10);
    EXPECT_LE(differenceFromFresh(), 1);
    EXPECT_LE(differenceFromFresh(), 1);
}

// Off the pixel grid a raster is made at the nearest step of 1/kPhases of a pixel: the content
// lands at most half a step from where exact drawing puts it, with the same paint.
TEST_F(KeptPixelsTest, OffTheGridContentLandsWithinHalfAPhaseStep) {
    constexpr double step = 1.0 / VectorCache::kPhases;
    const Point positions[] = {{20.3, 30.6}, {20 + step / 2 - 1e-3, 30.999}, {21.13, 30.37}};
    for (const Point at : positions) {
        stage->removeChildren();
        stage->addChild(badge(at.x, at.y));
        frame();
        const BitmapData& shown = frame();
        ASSERT_GE(renderer.rasterReuses(), 1u);
        const auto exact = fresh();
        for (int shift : {0, 16}) { // the blue of the fill, the red of the white outline
            const Paint kept = paintOf(shown, shift), drawn = paintOf(*exact, shift);
            EXPECT_NEAR(kept.amount / drawn.amount, 1.0, 0.03) << at.x << "," << at.y;
            EXPECT_LE(std::abs(kept.x - drawn.x), step / 2 + 0.01) << at.x << "," << at.y;
            EXPECT_LE(std::abs(kept.y - drawn.y), step / 2 + 0.01) << at.x << "," << at.y;
        }
    }
    // On the steps, as exact as on whole pixels.
    stage->removeChildren();
    stage->addChild(badge(20 + 2 * step, 30 + step));
    frame();
    EXPECT_LE(differenceFromFresh(), 1);
}

TEST_F(KeptPixelsTest, HugeContentIsAlwaysDrawnAndInvisibleContentCostsNothing) {
    auto huge = std::make_shared<Shape>();
    huge->graphics().beginFill(0x204060);
    huge->graphics().drawCircle(0, 0, 600);
    huge->graphics().endFill();
    stage->addChild(huge);
    for (int i = 0; i < 3; ++i) EXPECT_LE(differenceFromFresh(), 1);
    EXPECT_EQ(renderer.rasterRebuilds(), 0u);

    VectorCache cache;
    Graphics hitArea;
    hitArea.beginFill(0xFFFFFF, 0);
    hitArea.drawRect(0, 0, 50, 50);
    hitArea.endFill();
    VectorContent content;
    content.add(&hitArea);
    EXPECT_EQ(cache.find(content, Matrix{}).raster, nullptr); // first sight
    const VectorCache::Placement p = cache.find(content, Matrix{});
    ASSERT_NE(p.raster, nullptr);
    EXPECT_EQ(p.raster->surface, nullptr);
    EXPECT_EQ(cache.bytes(), 0u);
}

TEST_F(KeptPixelsTest, RastersOfContentNoLongerDrawnAreForgotten) {
    auto s = badge(10, 10);
    stage->addChild(s);
    frame();
    frame();
    EXPECT_GE(renderer.cachedRasters(), 1u);
    stage->removeChild(s.get());
    for (uint64_t i = 0; i <= VectorCache::kKeepUnusedFrames; ++i) frame();
    EXPECT_EQ(renderer.cachedRasters(), 0u);
}

// Screens that come and go, each with drawings and glowing parts of its own, leave at most a
// few targets' worth of kept rasters and copies behind, however many there were: the budget
// grows with the pixels drawn. What is still on the stage looks as drawn afresh.
TEST(KeptPixelsBudgetTest, KeptPixelsStayWithinAFewTargetsWorth) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{200, 150}, Case{400, 300}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        auto stage = Stage::create(c.width, c.height);
        Renderer renderer(c.width, c.height);
        const size_t budget = Renderer::kKeptTargets * size_t(c.width) * c.height * 4;
        size_t mostRasters = 0, mostCopies = 0;
        std::vector<std::shared_ptr<Sprite>> screens; // hidden screens live on, as the game's do
        for (int screen = 0; screen < 40; ++screen) {
            // A screen of its own drawings: a large panel and glowing badges, each unlike any other.
            auto shown = std::make_shared<Sprite>();
            auto panel = std::make_shared<Shape>();
            panel->graphics().beginFill(0x203040 + screen);
            panel->graphics().drawRoundRect(0, 0, c.width * 0.8, c.height * 0.8, 10 + screen);
            panel->graphics().endFill();
            shown->addChild(panel);
            for (int i = 0; i < 4; ++i) {
                auto glowing = badge(10 + 30 * i, 10, 0x102030 * (i + 1) + screen);
                glowing->setScaleX(3);
                glowing->setScaleY(3);
                glowing->setFilters({std::make_shared<GlowFilter>(0xFFCC00, 1, 8, 8, 2, 1)});
                shown->addChild(glowing);
            }
            stage->addChild(shown);
            for (int f = 0; f < 3; ++f) {
                renderer.render(*stage);
                mostRasters = std::max(mostRasters, renderer.rasterBytes());
                mostCopies = std::max(mostCopies, renderer.copyBytes());
            }
            Renderer fresh(c.width, c.height);
            fresh.render(*stage);
            ASSERT_EQ(maxChannelDifference(renderer.target(), fresh.target()), 0) << "screen " << screen;
            stage->removeChild(shown.get());
            screens.push_back(shown);
        }
        EXPECT_GT(mostRasters, 0u);
        EXPECT_GT(mostCopies, 0u);
        EXPECT_LE(mostRasters, budget);
        EXPECT_LE(mostCopies, budget);
    }
}

// Rasters over the budget go by the frame they were last asked for, never by the order a frame
// asked in: a partial redraw asks for what it draws anew before what it leaves as it was, a full
// redraw asks in drawing order, and both must keep the same rasters. Eight badges asked for on
// one frame, in each order, then a panel that leaves room for only some of them: the same
// badges keep their rasters whatever the order, and the panel, used last, keeps its own.
TEST(KeptPixelsBudgetTest, WhatGoesOverTheBudgetIsTheSameWhateverOrderAFrameAskedIn) {
    constexpr int kBadges = 8;
    Graphics looks[kBadges];
    VectorContent badges[kBadges];
    for (int i = 0; i < kBadges; ++i) {
        drawBadge(looks[i], 0x204080 + 0x100810 * i);
        badges[i].add(&looks[i]);
    }
    Graphics panelLook;
    panelLook.beginFill(0x303030);
    panelLook.drawRect(0, 0, 200, 150);
    panelLook.endFill();
    VectorContent panel;
    panel.add(&panelLook);
    const Matrix placed{2, 0, 0, 2, 10.5, 20.25};

    // What a badge's raster and the panel's take, to set a budget that holds the panel and
    // about half of the badges.
    const auto rasterBytes = [&](const VectorContent& content) {
        VectorCache probe;
        probe.find(content, placed);
        probe.find(content, placed);
        return probe.bytes();
    };
    const size_t badgeBytes = rasterBytes(badges[0]), panelBytes = rasterBytes(panel);
    ASSERT_GT(badgeBytes, 0u);
    const size_t budget = panelBytes + badgeBytes * kBadges / 2 + badgeBytes / 2;

    struct Order {
        const char* name;
        std::vector<int> asks;
    };
    const Order orders[] = {
        {"in drawing order", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"backwards", {7, 6, 5, 4, 3, 2, 1, 0}},
        {"what is drawn anew, then what is left", {1, 3, 5, 7, 0, 2, 4, 6}},
        {"the first and last drawn anew", {0, 7, 1, 2, 3, 4, 5, 6}},
    };
    std::optional<std::vector<bool>> keptInDrawingOrder;
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        VectorCache cache(budget);
        for (int frame = 0; frame < 2; ++frame) { // seen, then made
            for (int i : order.asks) cache.find(badges[i], placed);
            cache.endFrame();
        }
        ASSERT_EQ(cache.bytes(), badgeBytes * kBadges);
        for (int frame = 0; frame < 2; ++frame) {
            cache.find(panel, placed);
            cache.endFrame();
        }
        EXPECT_LE(cache.bytes(), budget);
        EXPECT_NE(cache.find(panel, placed).raster, nullptr);
        std::vector<bool> kept;
        for (int i = 0; i < kBadges; ++i) kept.push_back(cache.find(badges[i], placed).raster != nullptr);
        if (!keptInDrawingOrder) keptInDrawingOrder = kept;
        EXPECT_EQ(kept, *keptInDrawingOrder);
    }
    // The budget left some of the badges their rasters and took others'.
    EXPECT_NE(std::find(keptInDrawingOrder->begin(), keptInDrawingOrder->end(), true), keptInDrawingOrder->end());
    EXPECT_NE(std::find(keptInDrawingOrder->begin(), keptInDrawingOrder->end(), false), keptInDrawingOrder->end());
}

// The same through the renderer: a screen of badges off the pixel grid, the lower ones under
// blinking lights (so a partial redraw draws them anew and leaves the upper ones), gives way
// to a long list that, with them, takes more than the budget, and comes back. A badge whose
// raster went is drawn exactly, a fraction of a pixel from its raster's place, so the two
// redraws agree pixel for pixel only if they kept the same rasters.
TEST(KeptPixelsBudgetTest, PartialRedrawKeepsTheRastersAFullRedrawKeepsOverTheBudget) {
    auto stage = Stage::create(kW, kH);
    Renderer partial(kW, kH), full(kW, kH);
    partial.setPartialRedraw(true);
    std::string failure;
    const auto frame = [&](const std::string& what) {
        partial.render(*stage);
        full.render(*stage);
        if (failure.empty() && maxChannelDifference(partial.target(), full.target()) != 0) failure = what;
    };

    auto badges = std::make_shared<Sprite>();
    std::vector<std::shared_ptr<BitmapData>> lights;
    for (int i = 0; i < 8; ++i) {
        const bool lower = i % 2 == 1;
        auto b = badge(4.125 + 38 * (i / 2), lower ? 60.125 : 10.125, 0x204080 + 0x100810 * i);
        b->setScaleX(1.25);
        badges->addChild(b);
        if (lower) {
            lights.push_back(std::make_shared<BitmapData>(4, 4, true, 0xFFFFFF00));
            auto light = std::make_shared<Bitmap>(lights.back());
            light->setX(b->x() + 12);
            light->setY(b->y() + 4);
            badges->addChild(light);
        }
    }
    stage->addChild(badges);
    for (int f = 0; f < 4; ++f) {
        for (auto& l : lights) l->fillRect({0, 0, 4, 4}, f % 2 ? 0xFFFFFF00 : 0xFFFF4000);
        frame("the badges, frame " + std::to_string(f));
    }
    const size_t badgeBytes = partial.rasterBytes() / 8;
    ASSERT_GT(badgeBytes, 0u);
    ASSERT_EQ(full.rasterBytes(), partial.rasterBytes());

    // A list as wide as the screen, most of it scrolled out of sight, that leaves room for
    // about half of the badges' rasters.
    const size_t rowBytes = size_t(kW) * 4;
    const int rows = int((partial.rasterBudget() - badgeBytes * 9 / 2) / rowBytes);
    auto list = rectShape(0x303030, 0, 0, kW, rows);
    stage->removeChild(badges.get());
    stage->addChild(list);
    for (int f = 0; f < 3; ++f) frame("the list, frame " + std::to_string(f));
    EXPECT_LE(partial.rasterBytes(), partial.rasterBudget());

    stage->removeChild(list.get());
    stage->addChild(badges);
    for (int f = 0; f < 3; ++f) frame("the badges again, frame " + std::to_string(f));
    EXPECT_EQ(failure, "") << "the partial and the full redraw differ";
}

// The bottom of the scene, unchanged from one frame to the next, is drawn once and copied;
// it is drawn again after it changes, and the frame always looks as drawn afresh. Under a root
// that clips to the whole stage (as the layers' root does) it is kept just the same; under a
// clip that cuts into the stage it is never kept. What is drawn before it and adds nothing (an
// empty root, a hidden picture) does not stop it being kept.
TEST_F(KeptPixelsTest, TheUnchangedBottomOfTheSceneIsDrawnOnce) {
    struct Case {
        const char* name;
        std::optional<Rectangle> rootClip;
        bool nothingBefore;
        bool kept;
    };
    const Case cases[] = {
        {"no root clip", std::nullopt, false, true},
        {"root clip of the whole stage", Rectangle{0, 0, kW, kH}, false, true},
        {"root clip cutting into it", Rectangle{0, 0, kW - 10, kH}, false, false},
        {"after an empty root and a hidden picture", Rectangle{0, 0, kW, kH}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage->removeChildren();
        Renderer kept{kW, kH};
        auto root = std::make_shared<Sprite>();
        root->setClipRect(c.rootClip);
        auto ground = std::make_shared<Sprite>();
        auto field = std::make_shared<BitmapData>(200, 120, true, 0xFF336633);
        auto picture = std::make_shared<Bitmap>(field);
        picture->setX(-20);
        ground->addChild(picture);
        ground->addChild(badge(30, 40));
        auto layer = std::make_shared<Sprite>(); // the layers over the ground
        auto walker = std::make_shared<Bitmap>(std::make_shared<BitmapData>(6, 6, true, 0xFFFFCC00));
        layer->addChild(walker);
        if (c.nothingBefore) {
            stage->addChild(std::make_shared<Sprite>());
            auto hidden = std::make_shared<Bitmap>(std::make_shared<BitmapData>(kW, kH, true, 0xFFFF0000));
            hidden->setVisible(false);
            root->addChild(hidden);
        }
        root->addChild(ground);
        root->addChild(layer);
        stage->addChild(root);
        // Each frame the walker takes a step, so that all but the ground changes every frame.
        auto differs = [&] {
            walker->setX(walker->x() + 3);
            kept.render(*stage);
            return maxChannelDifference(kept.target(), *fresh());
        };

        for (int i = 0; i < 6; ++i) EXPECT_LE(differs(), 1) << i;
        EXPECT_EQ(kept.backdropRebuilds(), c.kept ? 1u : 0u);

        field->fillRect({0, 0, 200, 20}, 0xFF0000FF); // the ground changes
        EXPECT_LE(differs(), 1);
        EXPECT_EQ(kept.target().getPixel32(100, 5), 0xFF0000FFu);
        EXPECT_LE(differs(), 1);
        EXPECT_EQ(kept.backdropRebuilds(), c.kept ? 2u : 0u);

        ground->setVisible(false);
        EXPECT_LE(differs(), 1);
        EXPECT_EQ(kept.target().getPixel32(100, 5), 0xFF000000u);
        root->removeChild(ground.get());
        ground.reset();
        EXPECT_LE(differs(), 1);
        EXPECT_LE(differs(), 1);
    }
}

// A bottom of the scene that is one plain bitmap (a battle's ground: a picture larger than the
// stage with soft edges, under a hit area that shows nothing) is drawn as it is, with no kept copy: only what its opaque inside leaves
// uncovered is cleared, so the target shows black there whether the picture covers most of it,
// moves, or covers little of it, and partial redraw agrees.
TEST_F(KeptPixelsTest, ALoneBitmapAtTheBottomIsDrawnAsItIs) {
    auto root = std::make_shared<Sprite>();
    root->setClipRect(Rectangle{0, 0, kW, kH});
    auto holder = std::make_shared<Sprite>();
    holder->addChild(std::make_shared<Sprite>()); // an empty sibling adds nothing
    auto pictureData = std::make_shared<BitmapData>(kW + 40, kH + 20, true, 0xFF336633);
    for (int x = 0; x < kW + 40; ++x) { // a soft top and bottom edge
        pictureData->setPixel32(x, 0, 0x80193319);
        pictureData->setPixel32(x, kH + 19, 0x80193319);
    }
    auto picture = std::make_shared<Bitmap>(pictureData);
    holder->addChild(picture);
    auto hitArea = std::make_shared<Shape>(); // takes clicks over the field, shows nothing
    hitArea->graphics().beginFill(0xFFFFFF, 0);
    hitArea->graphics().drawRect(0, 0, kW, kH);
    hitArea->graphics().endFill();
    holder->addChild(hitArea);
    auto walker = std::make_shared<Bitmap>(std::make_shared<BitmapData>(6, 6, true, 0xFFFFCC00));
    root->addChild(holder);
    root->addChild(walker);
    stage->addChild(root);
    Renderer partial{kW, kH};
    partial.setPartialRedraw(true);

    const struct {
        double x, y;
    } places[] = {{-20, -19}, {-20, -19}, {-20, 0}, {-35, -5}, {30, 40}, {30, 40}, {-20, -10}};
    for (const auto& at : places) {
        picture->setX(at.x);
        picture->setY(at.y);
        walker->setX(walker->x() + 3);
        EXPECT_LE(differenceFromFresh(), 1) << at.x << "," << at.y;
        partial.render(*stage);
        EXPECT_LE(maxChannelDifference(partial.target(), renderer.target()), 0) << at.x << "," << at.y;
    }
    EXPECT_EQ(renderer.target().getPixel32(kW - 1, kH - 1), 0xFF336633u); // covered outright
    EXPECT_EQ(renderer.backdropRebuilds(), 0u);
}

// Whole-pixel copies go straight onto the target only where cairo's clip is a rectangle of
// whole pixels; under any other clip, in a faded group or in a filtered copy they go through
// cairo. Either way they look the same.
TEST_F(KeptPixelsTest, WholePixelCopiesRespectEveryClip) {
    auto makeBox = [](double clipX, double clipY, double x) {
        auto box = std::make_shared<Sprite>();
        auto pic = std::make_shared<Bitmap>(std::make_shared<BitmapData>(40, 40, true, 0xC0FF8040));
        box->addChild(pic);
        box->addChild(badge(5, 5));
        box->setClipRect(Rectangle{clipX, clipY, 20.5, 17});
        box->setX(x);
        box->setY(10);
        return box;
    };
    stage->addChild(makeBox(5, 5, 0));       // ends off the grid
    stage->addChild(makeBox(5.5, 4.25, 45)); // starts off it
    auto whole = makeBox(4, 6, 90);
    whole->setClipRect(Rectangle{4, 6, 20, 17});
    stage->addChild(whole);
    auto faded = makeBox(0, 0, 120);
    faded->setAlpha(0.5);
    stage->addChild(faded);
    auto nested = makeBox(0, 0, 0);
    nested->setY(55);
    nested->addChild(makeBox(10, 10, 3));
    stage->addChild(nested);
    for (int i = 0; i < 3; ++i) EXPECT_LE(differenceFromFresh(), 1) << i;
    EXPECT_EQ(px(renderer, 93, 15), 0xFF000000u); // left of the whole-pixel clip
    EXPECT_NE(px(renderer, 94, 16), 0xFF000000u);
    EXPECT_EQ(px(renderer, 114, 16), 0xFF000000u); // right of it
}

// A counter set to what it already shows every frame changes nothing: the kept copy of what
// holds it stays, and a real change still shows.
TEST_F(KeptPixelsTest, SettingTheTextAlreadyShownKeepsTheKeptCopies) {
    auto holder = std::make_shared<Sprite>();
    auto count = std::make_shared<TextField>();
    count->setBoxSize(60, 20);
    count->setTextColor(0xFFFFFF);
    count->setText("12");
    holder->addChild(count);
    holder->setFilters({std::make_shared<GlowFilter>(0xFF0000, 1, 4, 4, 2, 1)});
    holder->setX(20);
    holder->setY(20);
    stage->addChild(holder);
    frame();
    const size_t made = renderer.cacheRebuilds();
    for (int i = 0; i < 3; ++i) {
        count->setText("12");
        count->setTextColor(0xFFFFFF);
        frame();
    }
    EXPECT_EQ(renderer.cacheRebuilds(), made);
    const auto before = fresh();
    count->setText("13");
    EXPECT_LE(differenceFromFresh(), 1);
    EXPECT_EQ(renderer.cacheRebuilds(), made + 1);
    EXPECT_GT(maxChannelDifference(renderer.target(), *before), 100);
}

// Faded whole-pixel copies made straight onto the target (a lone bitmap, a text field, a kept
// raster) blend exactly as cairo's own faded paint does.
TEST_F(KeptPixelsTest, FadedCopiesBlendAsCairoDoes) {
    auto picture = std::make_shared<Bitmap>(std::make_shared<BitmapData>(30, 20, true, 0xFFE08020));
    picture->setX(5);
    picture->setY(5);
    auto shape = badge(50, 8);
    auto label = std::make_shared<TextField>();
    label->setBoxSize(60, 20);
    label->setTextColor(0xFFFFFF);
    label->setText("42");
    label->setX(90);
    label->setY(5);
    auto under = std::make_shared<Bitmap>(std::make_shared<BitmapData>(kW, kH, true, 0xFF3050A0));
    stage->addChild(under);
    for (const auto& o : {std::shared_ptr<DisplayObject>(picture), std::shared_ptr<DisplayObject>(shape),
                          std::shared_ptr<DisplayObject>(label)})
        stage->addChild(o);
    for (double alpha : {0.5, 0.3, 0.77, 0.999, 0.004}) {
        for (const auto& o : {std::shared_ptr<DisplayObject>(picture), std::shared_ptr<DisplayObject>(shape),
                              std::shared_ptr<DisplayObject>(label)})
            o->setAlpha(alpha);
        frame();
        EXPECT_EQ(differenceFromFresh(), 0) << alpha; // the raster of the badge is copied by now
    }
    EXPECT_GE(renderer.rasterReuses(), 4u);

    // More fades in one frame than masks are kept: each still blends with its own.
    for (int i = 0; i < 24; ++i) {
        auto dot = std::make_shared<Bitmap>(std::make_shared<BitmapData>(5, 5, true, 0xFFFFFFFF));
        dot->setX(5 + 6 * i);
        dot->setY(80);
        dot->setAlpha((i + 1) / 25.0);
        stage->addChild(dot);
    }
    EXPECT_EQ(differenceFromFresh(), 0);
    EXPECT_EQ(differenceFromFresh(), 0);
}

// A bitmap is copied only where it has paint: the clear margins of a frame, or a whole canvas
// nobody drew on, cost nothing. Paint added anywhere later shows at once, mirrored or not.
TEST_F(KeptPixelsTest, BitmapsAreCopiedWhereTheyHavePaintAndFollowNewPaint) {
    struct Case {
        const char* name;
        double scaleX;
    };
    for (const Case& c : {Case{"straight", 1}, Case{"mirrored", -1}}) {
        SCOPED_TRACE(c.name);
        stage->removeChildren();
        auto under = std::make_shared<Bitmap>(std::make_shared<BitmapData>(kW, kH, false, 0xFF204080));
        auto data = std::make_shared<BitmapData>(60, 40); // clear
        auto canvas = std::make_shared<Bitmap>(data);
        canvas->setScaleX(c.scaleX);
        canvas->setX(c.scaleX < 0 ? 80 : 20);
        canvas->setY(30);
        stage->addChild(under);
        stage->addChild(canvas);
        EXPECT_EQ(differenceFromFresh(), 0);
        data->fillRect({4, 4, 3, 3}, 0xFFFF0000);
        EXPECT_EQ(differenceFromFresh(), 0);
        data->setPixel32(55, 35, 0xFF00FF00); // far from the paint there was
        EXPECT_EQ(differenceFromFresh(), 0);
        // Written straight into the surface, then announced.
        cairo_t* cr = cairo_create(data->surface());
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, 30, 0, 2, 2);
        cairo_fill(cr);
        cairo_destroy(cr);
        data->markChanged();
        EXPECT_EQ(differenceFromFresh(), 0);
        data->clear();
        EXPECT_EQ(differenceFromFresh(), 0);
        EXPECT_EQ(px(renderer, 50, 50), 0xFF204080u);
    }
}

// A large bitmap copies its opaque inside outright and blends the rest: straight, mirrored,
// clipped or faded, and after its inside stops being opaque, it shows as drawing it afresh.
TEST_F(KeptPixelsTest, LargeBitmapsShowTheSameWithTheirOpaqueInsideCopied) {
    struct Case {
        const char* name;
        double scaleX, alpha;
        bool clipped;
    };
    const Case cases[] = {
        {"straight", 1, 1, false},
        {"mirrored", -1, 1, false},
        {"clipped", 1, 1, true},
        {"mirrored and clipped", -1, 1, true},
        {"faded", 1, 0.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage->removeChildren();
        auto underData = std::make_shared<BitmapData>(kW, kH, false, 0xFF204080);
        for (int x = 0; x < kW; x += 7) underData->fillRect({double(x), 0, 3, double(kH)}, 0xFFE0C020);
        stage->addChild(std::make_shared<Bitmap>(underData));
        // Soft-edged: a half-clear margin round an opaque inside, larger than the stage.
        auto data = std::make_shared<BitmapData>(200, 140, true, 0x80FF0000);
        data->fillRect({10, 8, 180, 124}, 0xFF3366CC);
        data->fillRect({30, 30, 40, 2}, 0xFF40FF40);
        auto backdrop = std::make_shared<Bitmap>(data);
        backdrop->setScaleX(c.scaleX);
        backdrop->setX(c.scaleX < 0 ? 183 : -23);
        backdrop->setY(-17);
        backdrop->setAlpha(c.alpha);
        auto holder = std::make_shared<Sprite>();
        if (c.clipped) holder->setClipRect(Rectangle{12, 9, 101, 67});
        holder->addChild(backdrop);
        stage->addChild(holder);
        EXPECT_EQ(differenceFromFresh(), 0);
        EXPECT_EQ(differenceFromFresh(), 0); // again, with what was found kept
        data->setPixel32(60, 100, 0x40FFFFFF); // see-through within what was opaque
        data->setPixel32(150, 40, 0x00000000);
        EXPECT_EQ(differenceFromFresh(), 0);
        data->fillRect({0, 0, 200, 140}, 0xFFC04020); // opaque to the edges
        EXPECT_EQ(differenceFromFresh(), 0);
        backdrop->setX(backdrop->x() + 5);
        EXPECT_EQ(differenceFromFresh(), 0);
    }
}
