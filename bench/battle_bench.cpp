// The battle's costs with the real game, library and configuration (started as the program
// starts it, headless, with --level 26):
//  - BM_FullestBattleFrame: one frame (simulation and rendering of the whole stage) of the
//    fullest battle a player can reach: the last level with as many soldiers as all its bases'
//    caps allow together (the pool's 100 at most), about half
//    of the soldiers walking to the harbors they attack and half fighting at them, the cannons'
//    balls, the spells a player can cast there burning, effects of the fight playing, the war
//    bar, the line of the last order and the glow of a selected harbor. Counters: median, p99
//    and largest frame in milliseconds.
//  - BM_FullestBattleFloor: that same frame's pixel floor (every piece the frame draws
//    rasterised ahead and replayed as plain copies, see PixelFloor), each frame's render and
//    floor timed one right after the other; `frame_to_floor` is the median render time over the
//    floor's median.
//  - BM_FullestBattleSimulation / BM_FullestBattleRender: the two halves of the fullest frame.
//  - BM_FullestBattleRenderPartial: the render as the window draws it, only what changed since
//    the frame before; `share_drawn` is the part of the target drawn anew.
//  The render, partial render and floor benchmarks run on screens of 800x600 (the stage's own
//  size), 1920x1080, 2560x1440 and 3840x2160, the stage filling each in proportion, drawn at its
//  resolution.
//  - BM_RenderPerExtraSoldier: the rendering of a frame like the fullest with every soldier of
//    the pool shown and with only a few; `us_per_soldier` is the difference per extra soldier.
//  - BM_StressBattleFrame: a frame at the pools' limits (all 100 soldiers, 40 balls, all 30
//    spells, 60 effects), beyond anything a level reaches.
//  - BM_FirstSecondsOfTheLastLevel: the last level's start and its first three seconds, each
//    frame simulated and drawn as the window does, as the process first meets them.
//  - BM_Level26OpponentVsIdlePlayer: the whole last level played headless (no rendering) by the
//    opponent against a player who never clicks, to its end.
// Run on one core (taskset -c N) and read the counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PixelFloor.hpp"
#include "init/Launch.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "modules/core/ball/Ball.hpp"
#include "modules/core/base/Base.hpp"
#include "modules/core/cannon/Cannon.hpp"
#include "modules/core/effect/Effect.hpp"
#include "modules/core/harbor/Harbor.hpp"
#include "modules/core/scenario/Scenario.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/core/soldier/Soldier.hpp"
#include "modules/core/spell/Spell.hpp"
#include "modules/start/Start.hpp"
#include "platform/display/Stage.hpp"
#include "platform/host/HostOptions.hpp"
#include "platform/host/StageView.hpp"
#include "platform/host/TickPacer.hpp"
#include "platform/input/InputRouter.hpp"
#include "platform/random/ArrayUtil.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/sound/SoundSystem.hpp"
#include "platform/time/Clock.hpp"
#include "platform/tween/Tweener.hpp"

namespace {

using namespace velmora;
using Clock = std::chrono::steady_clock;

constexpr int LAST_LEVEL = 26;
constexpr double FRAME_MS = 1000.0 / 30;
// What the window lets a frame spend drawing pictures anew at its scale (none at 800x600).
constexpr double WINDOW_SHARPEN_MS = 6;

// What the fullest reachable frame holds besides the soldiers: the last level's cannons keep 1
// to 3 balls in the air, its war bar gives the player 14 spells that stay where they are cast,
// and a fight that size keeps a few dozen hit and death effects playing.
constexpr int FULLEST_BALLS = 3;
constexpr int FULLEST_SPELLS = 14;
constexpr int FULLEST_EFFECTS = 30;
// The stress frame: the pools' limits.
constexpr int STRESS_BALLS = 40;
constexpr int STRESS_EFFECTS = 60;

struct World {
    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<platform::Renderer> renderer;

    World() {
        platform::Clock::setGlobal(clock);
        platform::SoundSystem::ins().closeDevice();
        stage = platform::Stage::create(800, 600);
        renderer = std::make_unique<platform::Renderer>(800, 600);
        launchGame(*stage, platform::HostOptions{});
        Start::ins().hide();
        for (int i = 0; i < 30; ++i) frame(); // the start screen's curtain and tweens done
    }

    // The renderer draws for a screen of `width` x `height` from now on, the stage filling it in
    // proportion as a window of that size shows it (the bars laid out for it too).
    void useScreen(int width, int height) {
        const platform::StageView::Size size{width, height};
        const platform::StageView view({800, 600}, size, size, platform::StageView::Fit::Fill);
        renderer = std::make_unique<platform::Renderer>(800, 600);
        renderer->setView(view.pictureSize().width, view.pictureSize().height, view.stageToPicture());
        stage->notifyResize(width, height, view.visibleArea(), view.stageClip());
        screen = view;
    }

    std::optional<platform::StageView> screen;

    void frame() {
        clock->advance(FRAME_MS);
        stage->notifyEnterFrame();
        platform::Tweener::ins().update();
    }

    void click(double x, double y) {
        stage->input().pointerMove(x, y);
        stage->input().pointerDown(x, y);
        stage->input().pointerUp(x, y);
    }
    void clickOn(const Harbor& h) {
        const platform::Rectangle b = h.getBounds(nullptr);
        click(b.x + b.width / 2, b.y + b.height / 2);
    }
};

World& world() {
    static World w;
    return w;
}

std::shared_ptr<Harbor> randomHarbor() {
    const auto& store = ScenarioData::ins().harborStore;
    return *platform::ArrayUtil::randomPick(store);
}

struct Load {
    int soldiers, balls, spells, effects;
};

// Soldiers alive by side up to `soldiers` in all (each at full health at a harbor), at least
// half of them walking, balls in flight from the cannons, released spells, effects playing.
void topUp(const Load& load) {
    auto& r = ScenarioData::ins();
    int side = r.numFriends() > r.numEnemeies() ? -1 : 1;
    while (r.numFriends() + r.numEnemeies() < load.soldiers) {
        auto s = r.takeSoldier();
        if (!s) break;
        auto home = randomHarbor();
        s->revive(side == 1 ? 0 : 1, home->x(), home->y(), side);
        s->anchored = true;
        s->setHarbor(home);
        side = -side;
    }
    std::vector<std::shared_ptr<Soldier>> standing, walking;
    for (const auto& s : r.total()) (s->anchored ? standing : walking).push_back(s);
    const size_t halfOfThem = (standing.size() + walking.size()) / 2;
    for (size_t i = 0; walking.size() < halfOfThem && i < standing.size(); ++i) {
        standing[i]->walkTo(randomHarbor());
        walking.push_back(standing[i]);
    }
    std::vector<std::shared_ptr<Harbor>> cannons;
    for (const auto& h : r.harborStore)
        if (dynamic_cast<Cannon*>(h.get())) cannons.push_back(h);
    const auto& balls = r.ballsPoolBak;
    int inFlight = static_cast<int>(std::count_if(balls.begin(), balls.end(), [](const auto& b) { return b->alive; }));
    for (; inFlight < load.balls && !walking.empty() && !cannons.empty(); ++inFlight) {
        auto ball = r.takeBall();
        if (!ball) break;
        const auto from = *platform::ArrayUtil::randomPick(cannons);
        ball->revive(inFlight % 3, from->x() + 10, from->y() - 55, from->side());
        ball->shoot(*platform::ArrayUtil::randomPick(walking));
    }
    int burning = static_cast<int>(r.spellsPoolBak.size() - r.spellsPool.size());
    for (; burning < load.spells; ++burning) {
        auto spell = r.takeSpell();
        if (!spell) break;
        const double x = 60 + platform::Random::next() * 680, y = 60 + platform::Random::next() * 420;
        spell->revive(burning % 2, x, y, 10, INT_MAX);
        spell->spellVO.setDuration(1000000000);
        spell->release(Vector2D(x, y));
        spell->setRotation(0);
    }
    const auto& effects = r.effectsPoolBak;
    int playing = static_cast<int>(std::count_if(effects.begin(), effects.end(), [](const auto& e) { return e->alive; }));
    for (; playing < load.effects; ++playing) {
        auto effect = r.takeEffect();
        if (!effect) break;
        effect->revive(playing % 12, 40 + platform::Random::next() * 720, 40 + platform::Random::next() * 480, 0);
    }
}

// Every breeding cap full: as many soldiers as all the level's bases allow together, whoever
// holds them (a side that takes them all breeds up to all their caps), the pool's 100 at most.
int fullCaps() {
    int caps = 0;
    for (const auto& h : ScenarioData::ins().harborStore)
        if (const auto* base = dynamic_cast<const Base*>(h.get())) caps += base->baseVO().maxNum;
    return std::min(ScenarioData::SOLDIERS, caps);
}

// The screens the render benchmarks draw for: the stage's own size and today's desktops.
struct ScreenSize {
    int width, height;
};
constexpr ScreenSize SCREENS[] = {{800, 600}, {1920, 1080}, {2560, 1440}, {3840, 2160}};

void useScreen(benchmark::State& state, World& w) {
    const ScreenSize s = SCREENS[state.range(0)];
    w.useScreen(s.width, s.height);
    state.SetLabel(std::to_string(s.width) + "x" + std::to_string(s.height));
}

// Starts the last level and plays past its start (the curtain gone, the index rebuild and the
// checks running).
void startLastLevel(World& w) {
    platform::Random::seed(1);
    Scenario::startLevel(LAST_LEVEL);
    for (int i = 0; i < 60; ++i) w.frame();
}

// The last level, started and filled to `load`, with an order just given (its dotted line
// drawn) and the player's first harbor selected again (glowing).
void fillFullest(World& w, const Load& load) {
    const auto& store = ScenarioData::ins().harborStore;
    std::shared_ptr<Harbor> own, other;
    for (const auto& h : store) {
        if (!own && h->side() == 1) own = h;
        else if (!other && h->side() != 1) other = h;
    }
    topUp(load);
    if (own && other) {
        w.clickOn(*own);
        w.clickOn(*other);
        w.clickOn(*own);
    }
    w.stage->input().pointerMove(400, 300);
    for (int i = 0; i < 10; ++i) {
        topUp(load);
        w.frame();
        w.renderer->render(*w.stage); // every clip converted, every kept raster made
    }
}

// Call once the level has started: the caps are the level's.
Load fullestLoad() { return {fullCaps(), FULLEST_BALLS, FULLEST_SPELLS, FULLEST_EFFECTS}; }

// The fullest battle a player can reach, started and filled; returns the load to keep it at.
Load startFullest(World& w) {
    startLastLevel(w);
    const Load load = fullestLoad();
    fillFullest(w, load);
    return load;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
    return v[i];
}

void reportTimes(benchmark::State& state, const std::vector<double>& ms) {
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["max_ms"] = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
}

double between(Clock::time_point t0, Clock::time_point t1) {
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}
double since(Clock::time_point t0) { return between(t0, Clock::now()); }

void countLoad(benchmark::State& state) {
    const auto& r = ScenarioData::ins();
    state.counters["soldiers"] = static_cast<double>(r.friends.size() + r.enemeies.size());
    state.counters["balls"] = static_cast<double>(r.ballsPoolBak.size() - r.ballsPool.size());
    state.counters["spells"] = static_cast<double>(r.spellsPoolBak.size() - r.spellsPool.size());
    state.counters["effects"] = static_cast<double>(r.effectsPoolBak.size() - r.effectsPool.size());
}

// The first seconds of the last level as a player first meets them in the window, each frame
// simulated and drawn as the window does it: the level is started by a click, within a tick, and
// its load is a stall that the window's pacer makes up for on the first frame after it (as many
// ticks as the load took, at most four); every frame after it runs one tick. Each frame is drawn
// as the window draws (only what changed, whole when most of it did; the first frame of a level
// is drawn whole). Registered first, so nothing has warmed the caches. Counters: level_load_ms,
// first_frame_ms and the ticks it ran, median_ms, max_ms and the frame it was (from 1), and
// frames over 4 ms.
void BM_FirstSecondsOfTheLastLevel(benchmark::State& state) {
    auto& w = world();
    w.useScreen(800, 600);
    w.renderer->setPartialRedraw(true);
    w.renderer->setSharpenBudget(WINDOW_SHARPEN_MS);
    constexpr int FRAMES = 3 * 30;
    constexpr double HITCH_MS = 4;
    for (auto _ : state) {
        platform::Random::seed(1);
        platform::TickPacer pacer(FRAME_MS, 0);
        pacer.ticksDue(0); // the click's tick, in which the level loads
        const auto loadStart = Clock::now();
        Scenario::startLevel(LAST_LEVEL);
        const double loadMs = since(loadStart);
        const int firstTicks = pacer.ticksDue(loadMs);
        std::vector<double> ms;
        for (int f = 0; f < FRAMES; ++f) {
            const auto t0 = Clock::now();
            for (int tick = 0; tick < (f == 0 ? firstTicks : 1); ++tick) w.frame();
            w.renderer->render(*w.stage);
            ms.push_back(since(t0));
        }
        const auto worst = std::max_element(ms.begin(), ms.end());
        state.counters["level_load_ms"] = loadMs;
        state.counters["first_frame_ms"] = ms.front();
        state.counters["first_frame_ticks"] = firstTicks;
        state.counters["median_ms"] = percentile(ms, 0.5);
        state.counters["max_ms"] = *worst;
        state.counters["worst_frame"] = double(worst - ms.begin() + 1);
        state.counters["frames_over_4ms"] = double(std::count_if(ms.begin(), ms.end(), [](double v) { return v > HITCH_MS; }));
        Scenario::ins().hide();
    }
    w.renderer->setPartialRedraw(false);
    w.renderer->setSharpenBudget(-1);
}
BENCHMARK(BM_FirstSecondsOfTheLastLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FullestBattleFrame(benchmark::State& state) {
    auto& w = world();
    w.useScreen(800, 600);
    const Load load = startFullest(w);
    std::vector<double> frames, renders;
    for (auto _ : state) {
        state.PauseTiming();
        topUp(load);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        w.frame();
        const auto t1 = Clock::now();
        w.renderer->render(*w.stage);
        frames.push_back(since(t0));
        renders.push_back(since(t1));
    }
    reportTimes(state, frames);
    state.counters["render_median_ms"] = percentile(renders, 0.5);
    countLoad(state);
    Scenario::ins().hide();
}
BENCHMARK(BM_FullestBattleFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

// Frame after frame of the fullest battle, its render and the replay of its floor one right
// after the other, so that both see the same machine: on a shared machine the speed changes
// from one second to the next, and two medians taken apart can be far from each other's
// conditions. The floor is taken again every few frames (untimed), so it follows the battle.
void BM_FullestBattleFloor(benchmark::State& state) {
    constexpr int kCaptureEvery = 8;
    auto& w = world();
    useScreen(state, w);
    const Load load = startFullest(w);
    const platform::StageView::Size picture = w.screen->pictureSize();
    bench::PixelFloor floor(picture.width, picture.height);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    int64_t painted = 0, opaque = 0;
    std::vector<double> renders, floors;
    size_t pieces = 0;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        topUp(load);
        w.frame();
        if (frame++ % kCaptureEvery == 0) {
            floor.capture(*w.stage, w.renderer->view());
            pieces += floor.pieces();
            painted += floor.paintedPixels();
            opaque += floor.opaquePixels();
        }
        state.ResumeTiming();
        const auto t0 = Clock::now();
        w.renderer->render(*w.stage);
        const auto t1 = Clock::now();
        floor.replay(target);
        renders.push_back(between(t0, t1));
        floors.push_back(since(t1));
    }
    cairo_surface_destroy(target);
    reportTimes(state, floors);
    const double renderMedian = percentile(renders, 0.5), floorMedian = percentile(floors, 0.5);
    state.counters["render_median_ms"] = renderMedian;
    const double captures = frame > 0 ? double((frame + kCaptureEvery - 1) / kCaptureEvery) : 1;
    state.counters["pieces"] = double(pieces) / captures;
    state.counters["painted_mpx"] = double(painted) / captures / 1e6;
    state.counters["opaque_mpx"] = double(opaque) / captures / 1e6;
    if (floorMedian > 0) state.counters["frame_to_floor"] = renderMedian / floorMedian;
    countLoad(state);
    Scenario::ins().hide();
}
BENCHMARK(BM_FullestBattleFloor)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_FullestBattleSimulation(benchmark::State& state) {
    auto& w = world();
    w.useScreen(800, 600);
    const Load load = startFullest(w);
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        topUp(load);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        w.frame();
        ms.push_back(since(t0));
    }
    reportTimes(state, ms);
    Scenario::ins().hide();
}
BENCHMARK(BM_FullestBattleSimulation)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_FullestBattleRender(benchmark::State& state) {
    auto& w = world();
    useScreen(state, w);
    const Load load = startFullest(w);
    std::vector<double> ms;
    const platform::Renderer& r = *w.renderer;
    const size_t copies = r.cacheRebuilds(), rasters = r.rasterRebuilds(), reuses = r.rasterReuses();
    const size_t backdrops = r.backdropRebuilds();
    for (auto _ : state) {
        state.PauseTiming();
        topUp(load);
        w.frame();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        w.renderer->render(*w.stage);
        ms.push_back(since(t0));
    }
    reportTimes(state, ms);
    // What the renderer had to make afresh per frame, and what it copied from kept rasters.
    const double frames = static_cast<double>(std::max<size_t>(1, ms.size()));
    state.counters["filtered_copies_made"] = static_cast<double>(r.cacheRebuilds() - copies) / frames;
    state.counters["rasters_made"] = static_cast<double>(r.rasterRebuilds() - rasters) / frames;
    state.counters["rasters_copied"] = static_cast<double>(r.rasterReuses() - reuses) / frames;
    state.counters["backdrops_drawn"] = static_cast<double>(r.backdropRebuilds() - backdrops) / frames;
    state.counters["raster_MB"] = static_cast<double>(r.rasterBytes()) / (1 << 20);
    Scenario::ins().hide();
}
BENCHMARK(BM_FullestBattleRender)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same frames as the window draws them: only what changed, found by comparing the stage
// with the frame before (the cost of that comparison included), or the whole target when most
// of it changed.
void BM_FullestBattleRenderPartial(benchmark::State& state) {
    auto& w = world();
    useScreen(state, w);
    const Load load = startFullest(w);
    std::vector<double> ms;
    w.renderer->setPartialRedraw(true);
    double drawnShare = 0;
    const double targetArea = static_cast<double>(w.renderer->target().width()) * w.renderer->target().height();
    for (auto _ : state) {
        state.PauseTiming();
        topUp(load);
        w.frame();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        w.renderer->render(*w.stage);
        ms.push_back(since(t0));
        state.PauseTiming();
        for (const platform::PixelRect& r : w.renderer->redrawn()) drawnShare += double(r.w) * r.h / targetArea;
        state.ResumeTiming();
    }
    reportTimes(state, ms);
    state.counters["share_drawn"] = drawnShare / static_cast<double>(std::max<size_t>(1, ms.size()));
    w.renderer->setPartialRedraw(false);
    Scenario::ins().hide();
}
BENCHMARK(BM_FullestBattleRenderPartial)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(2);

// The fullest frame rendered with every soldier of the pool shown and, in turn, with all but
// FEW_SOLDIERS of them hidden: the difference per hidden soldier is the cost of one more. The two
// are rendered in alternation, so that the machine's moods fall on both alike.
constexpr int FEW_SOLDIERS = 20;

void BM_RenderPerExtraSoldier(benchmark::State& state) {
    auto& w = world();
    w.useScreen(800, 600);
    const Load load{ScenarioData::SOLDIERS, FULLEST_BALLS, FULLEST_SPELLS, FULLEST_EFFECTS};
    startLastLevel(w);
    fillFullest(w, load);
    std::vector<double> all, few;
    double extra = 0;
    for (auto _ : state) {
        state.PauseTiming();
        topUp(load);
        w.frame();
        topUp(load); // the fight of that frame may have killed some
        const auto soldiers = ScenarioData::ins().total();
        state.ResumeTiming();
        auto t0 = Clock::now();
        w.renderer->render(*w.stage);
        all.push_back(since(t0));
        state.PauseTiming();
        for (size_t i = FEW_SOLDIERS; i < soldiers.size(); ++i) soldiers[i]->setVisible(false);
        state.ResumeTiming();
        t0 = Clock::now();
        w.renderer->render(*w.stage);
        few.push_back(since(t0));
        state.PauseTiming();
        for (size_t i = FEW_SOLDIERS; i < soldiers.size(); ++i) soldiers[i]->setVisible(true);
        extra = static_cast<double>(soldiers.size()) - FEW_SOLDIERS;
        state.ResumeTiming();
    }
    state.counters["all_median_ms"] = percentile(all, 0.5);
    state.counters["few_median_ms"] = percentile(few, 0.5);
    if (extra > 0) state.counters["us_per_soldier"] = (percentile(all, 0.5) - percentile(few, 0.5)) * 1000.0 / extra;
    countLoad(state);
    Scenario::ins().hide();
}
BENCHMARK(BM_RenderPerExtraSoldier)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_StressBattleFrame(benchmark::State& state) {
    auto& w = world();
    w.useScreen(800, 600);
    const Load load{ScenarioData::SOLDIERS, STRESS_BALLS, ScenarioData::SPELLS, STRESS_EFFECTS};
    startLastLevel(w);
    fillFullest(w, load);
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        topUp(load);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        w.frame();
        w.renderer->render(*w.stage);
        ms.push_back(since(t0));
    }
    reportTimes(state, ms);
    countLoad(state);
    Scenario::ins().hide();
}
BENCHMARK(BM_StressBattleFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_Level26OpponentVsIdlePlayer(benchmark::State& state) {
    auto& w = world();
    constexpr double LIMIT_MS = 2 * 60 * 60 * 1000.0; // two hours of game time at most
    for (auto _ : state) {
        platform::Random::seed(26);
        Scenario::startLevel(LAST_LEVEL);
        const double start = w.clock->nowMs();
        auto& battle = Scenario::ins();
        while (battle.timersRunning() && w.clock->nowMs() - start < LIMIT_MS) w.frame();
        state.counters["game_seconds"] = (w.clock->nowMs() - start) / 1000.0;
        state.counters["ended"] = battle.timersRunning() ? 0 : 1;
        state.counters["won"] = battle.win ? 1 : 0;
        state.counters["kill"] = battle.kill;
        state.counters["loss"] = battle.loss;
        battle.hide();
    }
}
BENCHMARK(BM_Level26OpponentVsIdlePlayer)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
