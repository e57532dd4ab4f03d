#include <gtest/gtest.h>

#include "RenderTestUtil.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/render/DrawingWarmUp.hpp"
#include "platform/render/Renderer.hpp"

using namespace platform;
using namespace rendertest;

namespace {

constexpr int kWidth = 200, kHeight = 150;

// A scene with everything the warm-up prepares: a large bitmap with a transparent rim and a
// half-transparent patch in its opaque inside, a bitmap shown mirrored, texts off whole pixels
// (one of them inside a moved container), a vector shape, and a hidden text.
struct Scene {
    std::shared_ptr<Stage> stage = Stage::create(kWidth, kHeight);
    std::shared_ptr<BitmapData> ground = std::make_shared<BitmapData>(180, 130, true, 0);
    std::shared_ptr<Bitmap> mirrored;
    std::shared_ptr<TextField> label = std::make_shared<TextField>();
    std::shared_ptr<TextField> nested = std::make_shared<TextField>();

    Scene() {
        ground->fillRect(Rectangle{6, 6, 168, 118}, 0xFF336633);
        ground->fillRect(Rectangle{40, 30, 20, 20}, 0x80FF0000);
        auto bottom = std::make_shared<Bitmap>(ground);
        bottom->setX(10);
        bottom->setY(10);
        stage->addChild(bottom);

        auto arrow = std::make_shared<BitmapData>(12, 6, true, 0);
        arrow->fillRect(Rectangle{0, 0, 4, 6}, 0xFF0000FF);
        arrow->fillRect(Rectangle{4, 2, 8, 2}, 0xFFFFFF00);
        mirrored = std::make_shared<Bitmap>(arrow);
        mirrored->setScaleX(-1);
        mirrored->setX(150);
        mirrored->setY(20);
        stage->addChild(mirrored);

        stage->addChild(rectShape(0xFFFFFF, 120.3, 90.6, 30, 14));

        label->setBoxSize(120, 30);
        label->setText("Harbor 12");
        label->setX(20.25);
        label->setY(60.5);
        stage->addChild(label);

        auto box = std::make_shared<Sprite>();
        box->setX(0.75);
        box->setY(100.25);
        nested->setBoxSize(100, 30);
        nested->setText("x3");
        box->addChild(nested);
        stage->addChild(box);

        auto hidden = std::make_shared<TextField>();
        hidden->setText("not shown");
        hidden->setVisible(false);
        stage->addChild(hidden);
    }

    // What a renderer that has drawn nothing before shows of the scene.
    std::unique_ptr<Renderer> firstFrame() const {
        auto renderer = std::make_unique<Renderer>(kWidth, kHeight);
        renderer->render(*stage);
        return renderer;
    }
};

int differingPixels(const BitmapData& a, const BitmapData& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.getPixel32(x, y) != b.getPixel32(x, y)) ++n;
    return n;
}

// The changes a scene may see between its warm-up and its first frame, each applied to both
// scenes alike: the first frame of the warmed one must show them as the other does.
struct Change {
    const char* name;
    void (*apply)(Scene&);
};

const Change kChanges[] = {
    {"nothing", [](Scene&) {}},
    {"text moved within a pixel", [](Scene& s) { s.label->setX(s.label->x() + 0.5); }},
    {"text rewritten", [](Scene& s) { s.label->setText("Harbor 13 taken"); }},
    {"container moved", [](Scene& s) { s.nested->parent()->setY(101); }},
    {"hole in the opaque part", [](Scene& s) { s.ground->fillRect(Rectangle{90, 60, 10, 10}, 0); }},
    {"mirror undone", [](Scene& s) { s.mirrored->setScaleX(1); }},
    {"mirrored bitmap repainted", [](Scene& s) { s.mirrored->bitmapData()->fillRect(Rectangle{0, 0, 4, 6}, 0xFFFF00FF); }},
};

} // namespace

// The warm-up fills what the renderer would fill on first use; it must never change a pixel,
// neither of a scene drawn as it was warmed nor of one changed after it.
TEST(DrawingWarmUpTest, TheFirstFrameIsTheOneDrawnWithoutIt) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        Scene warmed, cold;
        DrawingWarmUp::prepare(*warmed.stage);
        change.apply(warmed);
        change.apply(cold);
        const auto expected = cold.firstFrame();
        const auto got = warmed.firstFrame();
        EXPECT_EQ(differingPixels(got->target(), expected->target()), 0);
    }
}

// A sanity check of the fixture: the scene shows its pieces, so the comparison above compares
// something (a text, the mirrored arrow's blue end on the right, the ground's green).
TEST(DrawingWarmUpTest, TheSceneShowsWhatItIsMadeOf) {
    Scene scene;
    DrawingWarmUp::prepare(*scene.stage);
    const auto renderer = scene.firstFrame();
    const BitmapData& picture = renderer->target();
    EXPECT_EQ(picture.getPixel32(100, 40), 0xFF336633u);
    EXPECT_EQ(picture.getPixel32(147, 22), 0xFF0000FFu); // mirrored: the blue end is on the right
    EXPECT_EQ(picture.getPixel32(140, 22), 0xFFFFFF00u);
    EXPECT_GT(countPixels(picture, [](uint32_t p) { return redOf(p) > 200 && greenOf(p) > 200 && blueOf(p) > 200; }), 30);
}
