// Renders a battle-sized stage: a full-screen ground, 12 buildings of 160x160 (4 glowing),
// 200 soldiers of about 40x50 (half mirrored, walking and animating every frame) and 20 text
// fields. BM_RenderBattleFrameFloor is that frame's pixel floor (its pieces rasterised ahead
// and replayed as plain copies). Run on one core (taskset -c N) and read the medians.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "PixelFloor.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Shape.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/filters/BitmapFilter.hpp"
#include "platform/render/Renderer.hpp"

using namespace platform;

namespace {

// Gives the art a fresh bitmap of its own. The shape's coordinates are used unscaled, so w and h
// must cover the drawing together with half its line width.
std::shared_ptr<BitmapData> rasterise(const Shape& art, int w, int h, bool transparent = true) {
    auto bmp = std::make_shared<BitmapData>(w, h, transparent);
    bmp->draw(art);
    return bmp;
}

std::shared_ptr<BitmapData> groundArt() {
    Shape s;
    auto& g = s.graphics();
    g.beginGradientFill(0, 0, 0, 600, {{0, 0x6E8B4E, 1}, {1, 0x5A7340, 1}});
    g.drawRect(0, 0, 800, 600);
    g.endFill();
    // The fixed seed gives the same build the same ground on every run, so timings stay
    // comparable.
    std::mt19937 rng(7);
    for (int i = 0; i < 60; ++i) {
        g.beginFill(i % 2 ? 0x7A9656 : 0x657F48, 0.6);
        g.drawEllipse(double(rng() % 800), double(rng() % 600), 20 + rng() % 60, 10 + rng() % 30);
        g.endFill();
    }
    return rasterise(s, 800, 600, false);
}

std::shared_ptr<BitmapData> buildingArt(uint32_t fill) {
    Shape s;
    auto& g = s.graphics();
    g.lineStyle(2, 0x222222);
    g.beginFill(fill);
    g.drawRoundRect(30, 50, 100, 90, 16);
    g.endFill();
    g.beginFill(0x8A8A8A);
    g.drawCircle(80, 45, 30);
    g.endFill();
    return rasterise(s, 160, 160);
}

// Frames run from 0 to 7. The body and head sink by 0 to 3 pixels as frame % 4 grows, while the
// feet close in: frame 0 puts them at x 12 and 28, frame 7 at 19 and 21. The lowest points, the
// feet at y 49 plus half a line, still fit the 50-pixel height.
std::shared_ptr<BitmapData> soldierFrame(int frame, uint32_t fill) {
    Shape s;
    auto& g = s.graphics();
    const double bob = frame % 4;
    g.lineStyle(1.5, 0x1A1A1A);
    g.beginFill(fill);
    g.drawEllipse(10, 14 + bob, 20, 26);
    g.endFill();
    g.beginFill(0xF0C8A0);
    g.drawCircle(20, 9 + bob, 7);
    g.endFill();
    g.moveTo(14, 40);
    g.lineTo(12 + frame, 49);
    g.moveTo(26, 40);
    g.lineTo(28 - frame, 49);
    return rasterise(s, 40, 50);
}

// The scene shared by the benchmarks that render a whole frame. Each builds its own, so changes
// made by one never reach another. The constructor adds ground, buildings, soldiers and texts in
// that order, which sets their stacking, and renders once so that first-use costs stay out of the
// timings.
struct BattleStage {
    std::shared_ptr<Stage> stage = Stage::create(800, 600);
    // Eight ready-made frames for each of the two soldier colours. The 200 soldiers share these 16
    // bitmaps, so animating one only points it at another bitmap and draws no vectors.
    std::vector<std::shared_ptr<BitmapData>> frames[2];
    std::vector<std::shared_ptr<Bitmap>> soldiers;
    std::vector<std::shared_ptr<Bitmap>> buildings;
    std::vector<std::shared_ptr<TextField>> counts;
    Renderer renderer;
    std::mt19937 rng{42};
    int tick = 0;

    BattleStage() {
        stage->addChild(std::make_shared<Bitmap>(groundArt()));
        for (int i = 0; i < 8; ++i) {
            frames[0].push_back(soldierFrame(i, 0x3A7BD5));
            frames[1].push_back(soldierFrame(i, 0xD9452B));
        }
        const uint32_t sides[3] = {0x3A7BD5, 0xD9452B, 0x9A9A9A};
        for (int i = 0; i < 12; ++i) {
            auto b = std::make_shared<Bitmap>(buildingArt(sides[i % 3]));
            // Four columns by three rows: building 11 lands at x 605, y 410, so its 160-pixel
            // square ends at 765 by 570, inside the stage.
            b->setX(20 + (i % 4) * 195);
            b->setY(30 + (i / 4) * 190);
            if (i % 3 == 0) b->setFilters({std::make_shared<GlowFilter>(0x8EC5FF, 1, 12, 12, 2, 2)});
            buildings.push_back(b);
            stage->addChild(b);
        }
        std::uniform_real_distribution<double> x(0, 760), y(0, 550);
        for (int i = 0; i < 200; ++i) {
            auto s = std::make_shared<Bitmap>(frames[i % 2][i % 8]);
            s->setX(x(rng));
            s->setY(y(rng));
            // Odd soldiers are the mirrored ones, and the same parity picks their colour and makes
            // them walk left in advance().
            if (i % 2) s->setScaleX(-1);
            soldiers.push_back(s);
            stage->addChild(s);
        }
        for (int i = 0; i < 20; ++i) {
            auto tf = std::make_shared<TextField>();
            TextFormat f;
            f.bold = true;
            f.size = i < 12 ? 14 : 16;
            f.color = 0xFFFFFF;
            tf->setDefaultTextFormat(f);
            tf->setBoxSize(i < 12 ? 40 : 160, 24);
            // The first 12 texts are placed from buildings[i], so this bound must not exceed the
            // number of buildings. The other eight form a row along the bottom.
            if (i < 12) {
                tf->setOutline(1.5, 0x102030);
                tf->setText(std::to_string(10 + i * 3));
                tf->setX(buildings[i]->x() + 60);
                tf->setY(buildings[i]->y() + 140);
            } else {
                tf->setHtmlText("<b>Wave</b> <font color=\"#FFD040\">" + std::to_string(i) + "</font> of 27");
                tf->setX(20 + (i - 12) * 95);
                tf->setY(570);
            }
            counts.push_back(tf);
            stage->addChild(tf);
        }
        renderer.render(*stage); // warm: caches made, fonts loaded
    }

    // One battle tick: every soldier walks a fraction of a pixel and takes its next frame.
    void advance() {
        ++tick;
        for (size_t i = 0; i < soldiers.size(); ++i) {
            auto& s = *soldiers[i];
            s.setX(s.x() + (i % 2 ? -0.37 : 0.37));
            if (s.x() < 0) s.setX(760);
            if (s.x() > 760) s.setX(0);
            // Adding the index staggers the animation: at tick 6, soldier 3 shows frame 9 % 8 = 1
            // while soldier 4 shows frame 2.
            s.setBitmapData(frames[i % 2][(i + tick) % 8]);
        }
    }
};

void BM_RenderBattleFrame(benchmark::State& state) {
    BattleStage battle;
    // Read after the constructor's warm-up render, so glow copies made there are not counted. The
    // counter is a total over all iterations, not a figure per frame.
    const size_t rebuildsBefore = battle.renderer.cacheRebuilds();
    for (auto _ : state) {
        battle.advance();
        battle.renderer.render(*battle.stage);
    }
    state.counters["glowRebuilds"] = double(battle.renderer.cacheRebuilds() - rebuildsBefore);
}
BENCHMARK(BM_RenderBattleFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_RenderBattleFrameFloor(benchmark::State& state) {
    BattleStage battle;
    battle.advance();
    bench::PixelFloor floor(800, 600);
    // Captured once, outside the timed loop, so the iterations measure only the replay of one
    // unchanging frame.
    floor.capture(*battle.stage);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 600);
    for (auto _ : state) floor.replay(target);
    cairo_surface_destroy(target);
    state.counters["pieces"] = static_cast<double>(floor.pieces());
}
BENCHMARK(BM_RenderBattleFrameFloor)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_RenderStillFrame(benchmark::State& state) {
    BattleStage battle;
    // Nothing moves between renders, so this is the cost of drawing an unchanged stage.
    for (auto _ : state) battle.renderer.render(*battle.stage);
}
BENCHMARK(BM_RenderStillFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// What a glow costs when its copy must be redone every frame (a building changing side).
void BM_RenderFrameWithGlowRebuild(benchmark::State& state) {
    BattleStage battle;
    // Building 0 is one of the four that glow, since the constructor gives the filter to every
    // third one.
    auto glowing = battle.buildings[0];
    // The clone is a separate bitmap object with the same pixels, so swapping the two changes the
    // source of the glow but not the amount of drawing.
    auto other = glowing->bitmapData()->clone();
    auto own = glowing->bitmapData();
    for (auto _ : state) {
        // The tick starts at 0 and advance() is not called here, so it serves as a plain toggle.
        // The first pass picks the clone, which makes even that pass a real change.
        glowing->setBitmapData(battle.tick++ % 2 ? own : other);
        battle.renderer.render(*battle.stage);
    }
}
BENCHMARK(BM_RenderFrameWithGlowRebuild)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The animation path: rasterising one vector frame into a bitmap.
void BM_RasteriseSoldierFrame(benchmark::State& state) {
    int i = 0;
    // Creating and releasing the bitmap is part of the measured time. DoNotOptimize keeps the
    // compiler from discarding the unused result.
    for (auto _ : state) benchmark::DoNotOptimize(soldierFrame(i++ % 8, 0x3A7BD5));
}
BENCHMARK(BM_RasteriseSoldierFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
