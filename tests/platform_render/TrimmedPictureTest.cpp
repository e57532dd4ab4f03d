#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "RenderTestUtil.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/Renderer.hpp"

using namespace platform;
using namespace rendertest;

namespace {

constexpr int kStageW = 80, kStageH = 60;
constexpr int kArtW = 101, kArtH = 62; // of another shape than the stage, as a battle's ground is

// Vector art wider than the stage: an opaque field crossed by antialiased discs and bars whose
// edges fall between pixels at every scale, so a part drawn one pixel off would show.
std::shared_ptr<Shape> groundArt() {
    auto art = std::make_shared<Shape>();
    Graphics& g = art->graphics();
    g.beginFill(0x336633);
    g.drawRect(0, 0, kArtW, kArtH);
    g.endFill();
    for (int i = 0; i < 9; ++i) {
        g.beginFill(0x1122AA + i * 0x101010, 0.8);
        g.drawCircle(5.3 + i * 11.7, 7.1 + (i % 4) * 14.3, 4.35 + (i % 3));
        g.endFill();
        g.beginFill(0xEEDD22, 0.6);
        g.drawRect(2.2 + i * 10.9, 0.45 + i * 6.7, 6.6, 1.3);
        g.endFill();
    }
    return art;
}

struct Art {
    std::shared_ptr<BitmapData> data;
    std::shared_ptr<int> redraws = std::make_shared<int>(0);
};

// The art as a picture that keeps its drawing: one that can be drawn in part, or only whole.
Art groundPicture(bool inPart) {
    Art made;
    auto art = groundArt();
    made.data = std::make_shared<BitmapData>(kArtW, kArtH, true);
    made.data->draw(*art);
    auto redraws = made.redraws;
    if (inPart) {
        made.data->setPartRedraw([art, redraws](BitmapData& into, double scale, int left, int top) {
            ++*redraws;
            into.draw(*art, Matrix{scale, 0, 0, scale, double(-left), double(-top)});
        });
    } else {
        made.data->setRedraw([art, redraws](BitmapData& into, double scale) {
            ++*redraws;
            into.draw(*art, Matrix{scale, 0, 0, scale, 0, 0});
        });
    }
    return made;
}

// A stage as a battle's is: the ground in a holder scaled in proportion and moved to cover the
// screen, drawn at the scale it is shown at, and something over it.
struct Field {
    std::shared_ptr<Stage> stage = Stage::create(kStageW, kStageH);
    std::shared_ptr<Sprite> holder = std::make_shared<Sprite>();
    std::shared_ptr<Bitmap> ground;
    std::shared_ptr<Bitmap> walker = std::make_shared<Bitmap>(std::make_shared<BitmapData>(5, 5, true, 0xFFFFCC00));

    explicit Field(std::shared_ptr<BitmapData> picture) : ground(std::make_shared<Bitmap>(std::move(picture))) {
        ground->setDrawnAtShownScale(true);
        holder->addChild(ground);
        stage->addChild(holder);
        stage->addChild(walker);
    }
    void place(double cover, double x, double y, double groundX, double groundY) {
        holder->setScaleX(cover);
        holder->setScaleY(cover);
        holder->setX(x);
        holder->setY(y);
        ground->setX(groundX);
        ground->setY(groundY);
    }
};

struct View {
    int w, h;
    double scale, x, y;
};

} // namespace

// A picture larger than the target is drawn anew only where the target shows it, and lands on
// the very pixels the whole picture drawn anew would: at scales and places that put its corner
// between pixels, on either side of the target's corner, with partial redraw or without.
TEST(TrimmedPicture, ShowsWhatTheWholePictureWouldPixelForPixel) {
    struct Case {
        const char* name;
        View view;
        double cover, x, y, groundX, groundY;
    };
    const Case cases[] = {
        {"4:3 art over 16:9 at a whole scale", {320, 180, 3, 40, 0}, 1.5, -20, -8, -0.4, 0.3},
        {"fractional scale and offsets", {250, 141, 2.35, 30.6, 0.2}, 1.3371, -13.37, -7.61, -0.25, -0.75},
        {"the corner just inside the target", {200, 150, 2.5, 0, 0}, 1.1, 0.3, 0.45, 0, 0},
        {"wide screen, art cut on both sides", {420, 120, 2, 130, 0}, 1.8, -40.2, -25.9, 0.5, 0.5},
        {"tall screen", {120, 300, 1.5, 0, 105}, 2.9, -75.3, -30.1, -0.1, 0.2},
        {"art smaller than the target is whole", {160, 120, 2, 0, 0}, 0.6, 10.2, 5.7, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool partial : {false, true}) {
            SCOPED_TRACE(partial ? "partial redraw" : "full redraw");
            Art trimmable = groundPicture(true), whole = groundPicture(false);
            Field trimmed(trimmable.data), reference(whole.data);
            Renderer shown{c.view.w, c.view.h}, expected{c.view.w, c.view.h};
            shown.setPartialRedraw(partial);
            for (Renderer* r : {&shown, &expected})
                r->setView(c.view.w, c.view.h, Matrix{c.view.scale, 0, 0, c.view.scale, c.view.x, c.view.y});
            for (Field* f : {&trimmed, &reference}) f->place(c.cover, c.x, c.y, c.groundX, c.groundY);
            for (int step = 0; step < 3; ++step) { // the walker moves: partial redraw draws around it
                trimmed.walker->setX(step * 7.0);
                reference.walker->setX(step * 7.0);
                shown.render(*trimmed.stage);
                expected.render(*reference.stage);
                EXPECT_TRUE(showsTheSame(shown.target(), expected.target())) << "step " << step;
            }
            const PixelRect whole0 = trimmable.data->sharpWhole(c.view.scale * c.cover);
            const PixelRect& held = trimmable.data->sharpArea();
            EXPECT_LE(held.w, std::min(whole0.w, c.view.w + 1));
            EXPECT_LE(held.h, std::min(whole0.h, c.view.h + 1));
            EXPECT_EQ(*trimmable.redraws, 1) << "a still picture is drawn anew once";
        }
    }
}

// What is held of the picture follows what the target shows of it: a new cover or a new size
// of the target draws the part it shows then, and a picture that moves back and forth (a screen
// shaking) holds both places after the first step instead of being drawn anew at each.
TEST(TrimmedPicture, IsDrawnAnewWhenWhatIsShownOfItChanges) {
    Art trimmable = groundPicture(true), whole = groundPicture(false);
    Field trimmed(trimmable.data), reference(whole.data);
    Renderer shown{240, 135}, expected{240, 135};
    auto both = [&](auto&& change) {
        change(trimmed);
        change(reference);
        shown.render(*trimmed.stage);
        expected.render(*reference.stage);
        return showsTheSame(shown.target(), expected.target());
    };
    shown.setView(240, 135, Matrix{3, 0, 0, 3, 0, 0});
    expected.setView(240, 135, Matrix{3, 0, 0, 3, 0, 0});
    EXPECT_TRUE(both([](Field& f) { f.place(1.2, -8, -6, 0, 0); }));
    const PixelRect first = trimmable.data->sharpArea();
    EXPECT_LE(first.w, 241);

    EXPECT_TRUE(both([](Field& f) { f.place(1.4, -12, -9, 0, 0); })) << "another cover";
    EXPECT_EQ(*trimmable.redraws, 2);

    for (Renderer* r : {&shown, &expected}) r->setView(320, 180, Matrix{4, 0, 0, 4, 0, 0});
    EXPECT_TRUE(both([](Field&) {})) << "another size";
    EXPECT_EQ(*trimmable.redraws, 3);
    EXPECT_LE(trimmable.data->sharpArea().w, 321);

    for (int shake = 0; shake < 6; ++shake) {
        const double y = shake % 2 ? -9 : -12.5;
        EXPECT_TRUE(both([y](Field& f) { f.holder->setY(y); })) << "shake " << shake;
    }
    EXPECT_EQ(*trimmable.redraws, 4) << "the second place is drawn once, then both are held";
}

// A picture drawn anew for another part or scale lets go of the one it replaces before it is
// drawn: a screen-sized ground never holds two screens' worth, even for a moment.
TEST(TrimmedPicture, LetsGoOfTheOldPictureBeforeDrawingTheNew) {
    auto art = groundArt();
    auto data = std::make_shared<BitmapData>(kArtW, kArtH, true);
    data->draw(*art);
    std::vector<size_t> heldWhileDrawing;
    data->setPartRedraw([art, &heldWhileDrawing](BitmapData& into, double scale, int left, int top) {
        heldWhileDrawing.push_back(BitmapData::sharpBytes());
        into.draw(*art, Matrix{scale, 0, 0, scale, double(-left), double(-top)});
    });
    const size_t before = BitmapData::sharpBytes();
    const std::vector<std::pair<double, PixelRect>> asked = {
        {3, {0, 0, 100, 60}},   // the first part
        {3, {150, 90, 100, 60}}, // another part: both are held in one, drawn anew
        {4, {0, 0, 100, 60}},   // another scale
    };
    for (const auto& [scale, part] : asked) ASSERT_NE(data->sharpAt(scale, nullptr, part), nullptr);
    ASSERT_EQ(heldWhileDrawing.size(), asked.size());
    for (size_t held : heldWhileDrawing) EXPECT_EQ(held, before) << "nothing of this picture is held while it is drawn";
}

// Asked for a part, a picture that can be drawn in part holds that part; one that can only be
// drawn whole holds all of it; a part outside the picture gives nothing.
TEST(TrimmedPicture, HoldsThePartAskedFor) {
    Art trimmable = groundPicture(true), whole = groundPicture(false);
    const PixelRect at3 = trimmable.data->sharpWhole(3);
    EXPECT_EQ(at3, (PixelRect{0, 0, 303, 186}));
    const BitmapData* part = trimmable.data->sharpAt(3, nullptr, PixelRect{50, 40, 100, 60});
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->width(), 100);
    EXPECT_EQ(part->height(), 60);
    EXPECT_EQ(trimmable.data->sharpArea(), (PixelRect{50, 40, 100, 60}));
    EXPECT_EQ(trimmable.data->sharpAt(3, nullptr, PixelRect{60, 50, 10, 10}), part) << "within the part held";
    EXPECT_EQ(trimmable.data->sharpAt(3, nullptr, PixelRect{290, 180, 40, 40})->width(), 303 - 50)
        << "past it: the part held and the part asked for, up to the picture's edge";
    EXPECT_EQ(trimmable.data->sharpAt(3, nullptr, PixelRect{400, 0, 10, 10}), nullptr);

    const BitmapData* all = whole.data->sharpAt(3, nullptr, PixelRect{50, 40, 100, 60});
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->width(), 303);
    EXPECT_EQ(whole.data->sharpArea(), at3);

    // The part's pixels are the whole picture's.
    Art another = groundPicture(true);
    const BitmapData* alone = another.data->sharpAt(3, nullptr, PixelRect{50, 40, 100, 60});
    const BitmapData* wholeAt3 = whole.data->sharpAt(3, nullptr);
    ASSERT_NE(alone, nullptr);
    BitmapData sameArea(100, 60, true);
    sameArea.copyPixels(*wholeAt3, Rectangle{50, 40, 100, 60}, {0, 0}, false);
    EXPECT_TRUE(showsTheSame(*alone, sameArea));
}

// A battle's ground scaled up to cover a screen of another shape is drawn as it is, with no
// kept copy of the bottom of the scene: alone under the overlay that takes clicks and shows
// nothing (with hit areas of its own), and also with the order's dotted line drawn on that
// overlay, since the picture drawn for the screen already holds a screen's worth. Each frame is
// the one a renderer drawing the stage for the first time draws, with partial redraw or without.
// A ground that leaves some of the screen uncovered, with a line on it, is still kept.
TEST(TrimmedPicture, AScaledGroundIsDrawnAsItIsWithNoKeptCopy) {
    struct Case {
        const char* name;
        bool line;
        double cover;
        bool kept;
    };
    const Case cases[] = {
        {"the ground alone", false, 1.5, false},
        {"the ground with the order's line", true, 1.5, false},
        {"a ground that leaves some of the screen bare, with the line", true, 0.5, true},
    };
    const Matrix view{3, 0, 0, 3, 40, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool partial : {false, true}) {
            SCOPED_TRACE(partial ? "partial redraw" : "full redraw");
            Art picture = groundPicture(true);
            Field field(picture.data);
            auto overlay = std::make_shared<Sprite>(); // takes clicks
            overlay->addChild(rectShape(0xFFFFFF, -30, 0, 30, kStageH, 0));
            if (c.line) {
                overlay->graphics().beginFill(0xEEEE00);
                overlay->graphics().drawCircle(20.5, 30.5, 2);
                overlay->graphics().endFill();
            }
            field.holder->addChild(overlay);
            field.place(c.cover, c.cover < 1 ? 10 : -20, c.cover < 1 ? 10 : -8, -0.4, 0.3);
            Renderer drawn{320, 180};
            drawn.setPartialRedraw(partial);
            drawn.setView(320, 180, view);
            for (int step = 0; step < 8; ++step) {
                field.walker->setX(step * 4.0);
                drawn.render(*field.stage);
                Renderer afresh{320, 180};
                afresh.setView(320, 180, view);
                afresh.render(*field.stage);
                EXPECT_TRUE(showsTheSame(drawn.target(), afresh.target())) << step;
            }
            EXPECT_EQ(drawn.backdropRebuilds() > 0, c.kept);
        }
    }
}
