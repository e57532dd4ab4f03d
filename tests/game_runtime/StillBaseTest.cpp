// Frames of an animation that moves a small part of a still picture (a door swinging in a wall)
// are drawn at a screen's scale as the still picture with only their moving part over it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "display/Frame.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/filters/GlowFilter.hpp"
#include "platform/render/Renderer.hpp"
#include "platform_render/RenderTestUtil.hpp"

using platform::BitmapData;
using platform::Graphics;
using platform::Matrix;
using platform::PixelRect;
using rendertest::showsTheSame;
using velmora::FrameListPtr;

namespace {

// A wall with joints, a soft shadow under it and an arched doorway whose leaves swing open
// over a warm glow: edges fall between pixels at every scale, so a part placed a pixel off, or
// a base showing through where the door moved, shows. The door never reaches the wall's edge,
// so every frame has the wall's bounds.
void wallAndDoor(Graphics& g, double open) {
    g.beginFill(0x000000, 0.25);
    g.drawEllipse(-44.6, 8.3, 89.2, 11.1);
    g.endFill();
    g.lineStyle(1.7, 0x33363C);
    g.beginFill(0x8A8F98);
    g.drawRect(-40.3, -30.7, 80.6, 44.9);
    g.endFill();
    g.lineStyle(0.9, 0x5A5F68, 0.7);
    for (double row = -21.35; row < 10; row += 9.8) {
        g.moveTo(-36.2, row);
        g.lineTo(36.9, row + 0.6);
    }
    g.lineStyle(1.3, 0x2A2E38);
    g.beginFill(0x2A1E16);
    g.drawRoundRect(-10.2, -12.6, 20.4, 26.1, 19.9);
    g.endFill();
    g.lineStyle();
    if (open > 0) {
        g.beginFill(0xFFB347, 0.55 * open);
        g.drawCircle(0.3, 8.6, 9.7);
        g.endFill();
    }
    const double leaf = 10.2 * (1 - 0.8 * open);
    g.lineStyle(1.1, 0x4A2E18);
    g.beginFill(0x9A6A3A);
    g.drawRoundRect(-10.2, -12.6, leaf, 26.1, leaf);
    g.drawRoundRect(10.2 - leaf, -12.6, leaf, 26.1, leaf);
    g.endFill();
}

std::shared_ptr<platform::MovieClip> doorClip(const std::vector<double>& openings) {
    auto clip = std::make_shared<platform::MovieClip>();
    for (double open : openings) clip->addFrame([open](Graphics& g) { wallAndDoor(g, open); });
    return clip;
}

const std::vector<double> kSwing{0.15, 0.4, 0.7, 1.0, 0.55, 0.2};

// The resting picture (the door shut) and the swing, converted; with `overStill` the swing's
// frames are drawn anew over the resting one.
struct Door {
    FrameListPtr resting = velmora::convertClip(*doorClip({0}));
    FrameListPtr swing = velmora::convertClip(*doorClip(kSwing));
    int drawnOver = 0;
    explicit Door(bool overStill) {
        if (overStill) drawnOver = velmora::drawFramesOver(*swing, (*resting)[1]);
    }
};

// A stage that shows one frame as a node playing cached frames does: the frame's bitmap placed
// at its offset inside a node at (x, y).
struct Shown {
    std::shared_ptr<platform::Stage> stage = platform::Stage::create(160, 120);
    std::shared_ptr<platform::Sprite> node = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Bitmap> canvas = std::make_shared<platform::Bitmap>(nullptr, true);
    std::shared_ptr<platform::Sprite> beside = std::make_shared<platform::Sprite>();
    Shown(double x, double y, double alpha, bool glowing) {
        node->setX(x);
        node->setY(y);
        node->setAlpha(alpha);
        if (glowing) canvas->setFilters({std::make_shared<platform::GlowFilter>(0x3399FF, 0.9, 5, 5, 2)});
        node->addChild(canvas);
        stage->addChild(node);
    }
    void show(const velmora::Frame& frame) {
        canvas->setBitmapData(frame.buffer);
        canvas->setX(frame.offsetX);
        canvas->setY(frame.offsetY);
    }
};

struct Case {
    const char* name;
    double scale, viewX, viewY, x, y, alpha;
    bool glowing, partial;
};

} // namespace

// Every frame of the swing, drawn over the resting picture, shows what the frame drawn whole
// shows: at whole and fractional scales, on corners between pixels, faded, under a filter
// (drawn through cairo into a copy) and by partial redraw.
TEST(StillBase, FramesDrawnOverItShowWhatTheirWholePicturesShow) {
    const Case cases[] = {
        {"whole scale", 3, 0, 0, 60, 50, 1, false, false},
        {"the largest screen's scale, corner between pixels", 3.6, 0.4, 0.3, 55.37, 40.81, 1, false, false},
        {"fractional scale, partial redraw", 2.35, 3.7, 1.2, 70.5, 60.25, 1, false, true},
        {"faded", 2.7, 0, 0, 60.5, 50.5, 0.6, false, false},
        {"under a glow", 2.7, 0.5, 0, 60.1, 49.9, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Door over(true), whole(false);
        ASSERT_EQ(over.drawnOver, int(kSwing.size())) << "every frame only moves the door";
        Shown a(c.x, c.y, c.alpha, c.glowing), b(c.x, c.y, c.alpha, c.glowing);
        const int w = int(160 * c.scale), h = int(120 * c.scale);
        platform::Renderer drawn(w, h), expected(w, h);
        drawn.setPartialRedraw(c.partial);
        for (platform::Renderer* r : {&drawn, &expected}) r->setView(w, h, Matrix{c.scale, 0, 0, c.scale, c.viewX, c.viewY});
        // The swing, then back at rest.
        for (size_t f = 1; f <= kSwing.size(); ++f) {
            a.show(*(*over.swing)[f]);
            b.show(*(*whole.swing)[f]);
            drawn.render(*a.stage);
            expected.render(*b.stage);
            EXPECT_TRUE(showsTheSame(drawn.target(), expected.target())) << "frame " << f;
        }
        a.show(*(*over.resting)[1]);
        b.show(*(*whole.resting)[1]);
        drawn.render(*a.stage);
        expected.render(*b.stage);
        EXPECT_TRUE(showsTheSame(drawn.target(), expected.target())) << "back at rest";
    }
}

// At a large scale a frame drawn over the still picture holds only its moving part; the still
// picture is held whole, once for all of them.
TEST(StillBase, AFrameDrawnOverItHoldsOnlyItsMovingPart) {
    Door door(true);
    Shown shown(60, 50, 1, false);
    constexpr double scale = 3.6;
    platform::Renderer renderer(576, 432);
    renderer.setView(576, 432, Matrix{scale, 0, 0, scale, 0, 0});
    for (size_t f = 1; f <= kSwing.size(); ++f) {
        shown.show(*(*door.swing)[f]);
        renderer.render(*shown.stage);
    }
    const BitmapData& still = *(*door.resting)[1]->buffer;
    EXPECT_EQ(still.sharpArea(), still.sharpWhole(scale)) << "the still picture is held whole";
    for (size_t f = 1; f <= kSwing.size(); ++f) {
        SCOPED_TRACE(f);
        const BitmapData& frame = *(*door.swing)[f]->buffer;
        ASSERT_EQ(frame.stillBase(), &still);
        const PixelRect held = frame.sharpArea(), whole = frame.sharpWhole(scale), moving = frame.movingPart();
        EXPECT_FALSE(held.empty());
        EXPECT_LE(held.w, int(moving.w * scale) + 2);
        EXPECT_LE(held.h, int(moving.h * scale) + 2);
        EXPECT_LT(int64_t(held.w) * held.h * 4, int64_t(whole.w) * whole.h) << "the door, not the wall";
    }
}

// A frame is drawn over another only where that holds: not when the frames stand on other
// corners or when most of the picture moves; a frame the same as
// the still picture holds nothing of its own. Writing to either picture ends it.
TEST(StillBase, IsTakenOnlyWhereTheFramesShareTheirPictureButForASmallPart) {
    auto framesOf = [](const std::function<void(Graphics&)>& draw) {
        auto clip = std::make_shared<platform::MovieClip>();
        clip->addFrame(draw);
        return velmora::convertClip(*clip);
    };
    const auto rest = framesOf([](Graphics& g) { wallAndDoor(g, 0); });
    const struct {
        const char* name;
        FrameListPtr frames;
        bool taken;
    } cases[] = {
        {"the same picture", framesOf([](Graphics& g) { wallAndDoor(g, 0); }), true},
        {"the door open", framesOf([](Graphics& g) { wallAndDoor(g, 1); }), true},
        {"a flag above the wall: another corner", framesOf([](Graphics& g) {
             wallAndDoor(g, 0.5);
             g.beginFill(0xCC2222);
             g.drawRect(20.2, -44.3, 9, 14);
             g.endFill();
         }), false},
        {"most of it repainted", framesOf([](Graphics& g) {
             wallAndDoor(g, 0);
             g.beginFill(0x226622, 0.5);
             g.drawRect(-40.3, -30.7, 80.6, 40);
             g.endFill();
         }), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        velmora::Frame& frame = *(*c.frames)[1];
        EXPECT_EQ(frame.drawOver((*rest)[1]), c.taken);
        EXPECT_EQ(frame.buffer->stillBase() != nullptr, c.taken);
    }
    EXPECT_TRUE((*cases[0].frames)[1]->buffer->movingPart().empty());

    Door written(true), wallWritten(true);
    (*written.swing)[2]->buffer->fillRect({0, 0, 4, 4}, 0xFF00FF00);
    EXPECT_EQ((*written.swing)[2]->buffer->stillBase(), nullptr) << "a frame written to";
    (*wallWritten.resting)[1]->buffer->fillRect({0, 0, 4, 4}, 0xFF00FF00);
    EXPECT_EQ((*wallWritten.swing)[2]->buffer->stillBase(), nullptr) << "a still picture written to";
}
