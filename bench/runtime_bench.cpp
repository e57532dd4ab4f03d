// Costs of the runtime's per-frame work at the game's largest loads.
#include <benchmark/benchmark.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "display/movieclip/MovieRender.hpp"
#include "display/movieclip/SMovieClip.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/random/Random.hpp"
#include "platform/time/Clock.hpp"
#include "utils/QuadTree.hpp"

namespace {

using velmora::TimeManager;

class Ticker : public platform::Object {
public:
    long calls = 0;
    void tick() { ++calls; }
};

// One frame of the clock over 500 entries: 200 per-frame calls, 200 timers due every frame
// (30 ms against 33 ms frames) and 100 delays that are tested but not yet due.
void BM_FrameClockThreePasses(benchmark::State& state) {
    auto clock = std::make_shared<platform::VirtualClock>();
    platform::Clock::setGlobal(clock);
    auto stage = std::make_shared<platform::EventDispatcher>();
    auto& tm = TimeManager::ins();
    tm.stop();
    tm.initStage(stage);
    std::vector<std::unique_ptr<Ticker>> owners;
    for (int i = 0; i < 500; ++i) {
        owners.push_back(std::make_unique<Ticker>());
        const auto cb = platform::callback(owners.back().get(), &Ticker::tick);
        if (i < 200) tm.add(TimeManager::FRAME, cb);
        else if (i < 400) tm.add(TimeManager::TIMER, cb, 30);
        else tm.add(TimeManager::DELAY, cb, 1e12);
    }
    platform::Event enterFrame(platform::Event::ENTER_FRAME);
    for (auto _ : state) {
        clock->advance(1000.0 / 30);
        stage->dispatchEvent(enterFrame);
    }
    benchmark::DoNotOptimize(owners.front()->calls);
    tm.stop();
}
BENCHMARK(BM_FrameClockThreePasses)->Unit(benchmark::kMicrosecond);

// One ticker pass over the 430 pooled agents, each playing a 12-frame cached clip.
void BM_MovieRenderTick430(benchmark::State& state) {
    auto clip = std::make_shared<platform::MovieClip>();
    for (int f = 0; f < 12; ++f)
        clip->addFrame([f](platform::Graphics& g) {
            g.beginFill(0x336699);
            g.drawCircle(0, 0, 6 + f % 4);
            g.endFill();
        });
    velmora::SMovieClip::addFrames("bench.soldier", clip);
    std::vector<std::shared_ptr<velmora::SMovieClip>> nodes;
    for (int i = 0; i < 430; ++i) {
        nodes.push_back(std::make_shared<velmora::SMovieClip>());
        nodes.back()->play("bench.soldier", 1 + i % 12);
    }
    velmora::MovieRender::pause = false;
    for (auto _ : state) velmora::MovieRender::render();
    state.counters["nodes"] = static_cast<double>(velmora::MovieRender::numChildren());
}
BENCHMARK(BM_MovieRenderTick430)->Unit(benchmark::kMicrosecond);

struct SoldierBox {
    double x, y, width, height;
};

// The battle's rebuild every 100 ms: clear, insert 100 soldier-sized boxes as one list, then
// the queries of 30 cannons (range 120, a 240 by 240 square each). Held as shared pointers and
// as the plain pointers the battle's tree holds, to show what the reference counting costs.
template <class Item>
void BM_QuadTreeRebuildAndCannonQueries(benchmark::State& state) {
    platform::Random::seed(5);
    std::vector<std::shared_ptr<SoldierBox>> soldiers;
    for (int i = 0; i < 100; ++i)
        soldiers.push_back(std::make_shared<SoldierBox>(
            SoldierBox{platform::Random::next() * 780, platform::Random::next() * 570, 20, 30}));
    std::vector<Item> items;
    for (const auto& s : soldiers) {
        if constexpr (std::is_pointer_v<Item>) items.push_back(s.get());
        else items.push_back(s);
    }
    std::vector<platform::Rectangle> cannons;
    for (int i = 0; i < 30; ++i) {
        const double cx = platform::Random::next() * 800, cy = platform::Random::next() * 600;
        cannons.push_back({cx - 120, cy - 120, 240, 240});
    }
    velmora::QuadTree<Item> tree({0, 0, 800, 600}, 7);
    size_t found = 0;
    for (auto _ : state) {
        tree.clear();
        tree.insert(items);
        for (const auto& q : cannons) found += tree.retrieve(q).size();
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_QuadTreeRebuildAndCannonQueries<std::shared_ptr<SoldierBox>>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuadTreeRebuildAndCannonQueries<SoldierBox*>)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
