// The health stick on stage, frame after frame: the renderer keeps rasters of vector content,
// and the stick's tone (picked by its scale when drawn) must still change as it empties.
#include <cmath>
#include <gtest/gtest.h>

#include "ArtTestSupport.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/Renderer.hpp"
#include "res/art/HealthStick.hpp"

using namespace art_test;

TEST(HealthStick, KeepsItsToneInStepWithItsShareFrameAfterFrame) {
    auto stage = platform::Stage::create(200, 60);
    platform::Renderer renderer(200, 60);
    auto bar = make("velmora.modules.hpBar.res.HPBar0");
    ASSERT_TRUE(bar);
    auto stick = std::dynamic_pointer_cast<velmora::res::HealthStick>(find(bar, "stick"));
    ASSERT_TRUE(stick);
    bar->setScaleX(4);
    bar->setScaleY(4);
    bar->setX(10);
    bar->setY(10);
    stage->addChild(bar);
    const platform::Rectangle full = stick->getBounds(stage.get());
    struct Case {
        double share;
        int tone; // as HealthStick::toneFor: 0 green, 1 yellow, 2 red
    };
    // Back and forth, so that each tone is drawn again after its raster was made.
    const Case cases[] = {{1.0, 0}, {0.5, 1}, {0.2, 2}, {0.9, 0}, {0.45, 1}, {0.25, 2}, {1.0, 0}};
    for (const auto& c : cases) {
        stick->setScaleX(c.share);
        ASSERT_EQ(velmora::res::HealthStick::toneFor(c.share), c.tone);
        for (int frame = 0; frame < 3; ++frame) {
            renderer.render(*stage);
            const uint32_t p = renderer.target().getPixel32(int(full.x + full.width * c.share / 2),
                                                            int(full.y + full.height * 0.75));
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF;
            const bool green = g > r + 60, yellow = r > 180 && g > 150, red = r > g + 80;
            EXPECT_EQ(green, c.tone == 0) << c.share << " frame " << frame;
            EXPECT_EQ(yellow, c.tone == 1) << c.share << " frame " << frame;
            EXPECT_EQ(red, c.tone == 2) << c.share << " frame " << frame;
        }
    }
    EXPECT_GE(renderer.rasterReuses(), 1u);
}

// A battle has a hundred sticks: those of one size draw from one set of fills, and a stick of
// another size from its own.
TEST(HealthStick, SticksOfOneSizeShareTheirFills) {
    auto drawnBy = [](const velmora::res::HealthStick& stick) {
        platform::VectorContent content;
        EXPECT_TRUE(stick.vectorContent(content));
        EXPECT_EQ(content.count, 1);
        return content.layers[0];
    };
    velmora::res::HealthStick a(11, 2), b(11, 2), wider(44, 5);
    EXPECT_EQ(drawnBy(a), drawnBy(b));
    EXPECT_NE(drawnBy(a), drawnBy(wider));
    b.setScaleX(0.2); // red: another of the shared fills
    EXPECT_NE(drawnBy(a), drawnBy(b));
    a.setScaleX(0.2);
    EXPECT_EQ(drawnBy(a), drawnBy(b));
}
