// A battle's steady state costs the renderer no allocation: once every look of a scene has been
// drawn, frames that only move, swap and re-show those looks allocate nothing. Allocations are
// counted through a replaced global operator new (not under the address sanitizer, which keeps
// its own).
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

#include "RenderTestUtil.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/filters/BitmapFilter.hpp"
#include "platform/render/Renderer.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_COUNTS_ALLOCATIONS 0
#else
#define VELMORA_COUNTS_ALLOCATIONS 1
// The replaced operators below pair malloc with free; where GCC inlines a delete it sees only a
// free of what a new expression made, and warns of a mismatch that is not there.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> allocations{0};
} // namespace

void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

using namespace platform;
using namespace rendertest;

namespace {

constexpr int kW = 240, kH = 160;
constexpr int kCycle = 8; // frames before the scene looks as it did

// A walker as the battle has them: a picture that swaps between two frames, mirrored when it
// walks left, and a health bar (a vector fill scaled by the share of health) over it.
struct Walker {
    std::shared_ptr<Sprite> body = std::make_shared<Sprite>();
    std::shared_ptr<Bitmap> picture = std::make_shared<Bitmap>();
    std::shared_ptr<Shape> bar = rectShape(0x40C040, 0, 0, 16, 3);
};

class SteadyFrameTest : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = Stage::create(kW, kH);
    Renderer renderer{kW, kH};
    std::shared_ptr<BitmapData> frames[2] = {std::make_shared<BitmapData>(12, 16, true, 0xFFCC8844),
                                             std::make_shared<BitmapData>(12, 16, true, 0xFF8844CC)};
    std::vector<Walker> walkers;
    std::shared_ptr<Bitmap> ball = std::make_shared<Bitmap>(std::make_shared<BitmapData>(8, 8, true, 0xFF202020));
    std::shared_ptr<TextField> clock = std::make_shared<TextField>();
    std::shared_ptr<Sprite> selected = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> fading = std::make_shared<Sprite>();

    void SetUp() override {
        auto root = std::make_shared<Sprite>(); // the layers' root, clipped to the stage
        root->setClipRect(Rectangle{0, 0, kW, kH});
        root->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(kW, kH, false, 0xFF336633)));
        auto field = std::make_shared<Sprite>();
        for (int i = 0; i < 12; ++i) {
            Walker w;
            w.body->addChild(w.picture);
            w.bar->setY(-5);
            w.body->addChild(w.bar);
            field->addChild(w.body);
            walkers.push_back(w);
        }
        selected->graphics().beginFill(0xFFFFFF);
        selected->graphics().drawRect(0, 0, 20, 20);
        selected->graphics().endFill();
        selected->setFilters({std::make_shared<GlowFilter>(0xFFCC00, 1, 8, 8, 2, 1)});
        selected->setX(100);
        selected->setY(60);
        field->addChild(selected);
        ball->setX(150);
        ball->setY(30);
        field->addChild(ball);
        fading->addChild(rectShape(0xFF0000, 0, 0, 30, 10));
        fading->addChild(rectShape(0x0000FF, 10, 0, 30, 10));
        fading->setAlpha(0.5);
        fading->setX(20);
        fading->setY(120);
        field->addChild(fading);
        clock->setBoxSize(80, 20);
        clock->setTextColor(0xFFFFFF);
        clock->setText("00:00:12");
        clock->setX(150);
        clock->setY(130);
        field->addChild(clock);
        root->addChild(field);
        stage->addChild(root);
    }

    // Frame `n` of the cycle: walkers step (by whole and by fractional pixels), turn, swap
    // pictures and lose and regain health; the ball spins; the clock shows what it showed.
    void play(int n) {
        const int step = n % kCycle;
        for (size_t i = 0; i < walkers.size(); ++i) {
            Walker& w = walkers[i];
            const bool left = step >= kCycle / 2;
            w.body->setX(10 + 15.0 * double(i) + step * 2.5);
            w.body->setY(20 + 8.0 * double(i % 6) + (step % 2) * 0.5);
            w.picture->setBitmapData(frames[step % 2]);
            w.picture->setScaleX(left ? -1 : 1);
            w.bar->setScaleX(step % 4 == 3 ? 0.5 : 1);
        }
        ball->setRotation(90.0 * step);
        clock->setText("00:00:12");
        renderer.render(*stage);
    }
};

} // namespace

// With partial redraw too (the window's way): finding what changed allocates nothing either.
class SteadyFrameTestBothWays : public SteadyFrameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SteadyFrameTestBothWays, FramesThatOnlyReshowWhatWasDrawnAllocateNothing) {
#if !VELMORA_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "the address sanitizer keeps its own allocator";
#else
    renderer.setPartialRedraw(GetParam());
    for (int n = 0; n < 3 * kCycle; ++n) play(n); // every look drawn and kept
    const long before = allocations.load();
    for (int n = 0; n < 2 * kCycle; ++n) play(n);
    EXPECT_EQ(allocations.load() - before, 0);

    // The scene still shows what it should: walkers, their bars and the glow.
    const BitmapData& shown = renderer.target();
    EXPECT_GT(countPixels(shown, [](uint32_t p) { return p == 0xFFCC8844u || p == 0xFF8844CCu; }), 500);
    EXPECT_GT(countPixels(shown, [](uint32_t p) { return p == 0xFF40C040u; }), 100);
    EXPECT_GT(countPixels(shown, [](uint32_t p) { return redOf(p) > 200 && greenOf(p) > 150 && blueOf(p) < 100; }), 20);
#endif
}

INSTANTIATE_TEST_SUITE_P(FullAndPartialRedraw, SteadyFrameTestBothWays, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "partial" : "full"; });

// The counting itself works: a frame with a new look allocates (its raster is made and kept).
TEST_F(SteadyFrameTest, ANewLookIsCountedWhenItIsKept) {
#if !VELMORA_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "the address sanitizer keeps its own allocator";
#else
    for (int n = 0; n < 3 * kCycle; ++n) play(n);
    walkers[0].bar->setScaleX(0.25); // a scale not seen before: a new raster, from its second frame
    const long before = allocations.load();
    renderer.render(*stage);
    renderer.render(*stage);
    EXPECT_GT(allocations.load() - before, 0);
#endif
}
