// The battle's simulation alone (no drawing), frame by frame, with the real library and
// configuration on the last level, the fullest one. Each benchmark times every frame by itself
// and reports the median, the 99th percentile and the worst frame in microseconds, and the
// number of hitches (frames over 1 ms).
//  - BM_FirstBattleSimulation: the first battle of the process, from its start: whatever the
//    battle converts or builds the first time it needs it shows here as hitches. The player
//    keeps ordering from every harbor it holds, so the fight is heavy. Registered first, so it
//    runs before anything else has warmed the caches. level_load_ms is the start of the level
//    itself (the frame a player's click starts it in).
//  - BM_FullestBattleSimulation: the same level held at its breeding caps in a steady fight.
// Run on one core (taskset -c N).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "display/movieclip/MovieRender.hpp"
#include "global/GameLayers.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "manager/resManager/ResManager.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "modules/core/dialog/DialogData.hpp"
#include "modules/core/harbor/Harbor.hpp"
#include "modules/core/res/GlobalXML.hpp"
#include "modules/core/res/ResData.hpp"
#include "modules/core/scenario/Scenario.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/TextField.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "platform/random/ArrayUtil.hpp"
#include "platform/random/Random.hpp"
#include "platform/time/Clock.hpp"
#include "platform/tween/Tweener.hpp"
#include "res/Library.hpp"
#include "tools/bubble/Bubble.hpp"

namespace {

using namespace velmora;

constexpr int LAST_LEVEL = 26;
constexpr double FRAME_MS = 1000.0 / 30;
constexpr int FRAMES_PER_ORDER = 30;
constexpr double HITCH_US = 1000;

struct World {
    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    std::shared_ptr<platform::Stage> stage;

    World() {
        platform::Clock::setGlobal(clock);
        stage = platform::Stage::create(800, 600);
        LayerManager::initLayers(stage);
        GameLayers::fill();
        TimeManager::ins().initStage(stage);
        MovieRender::start();
        res::registerLibrary(platform::ClassSpace::own());
        ScenarioData::registerLevelStore();
        ResData::ins().parseGlobalXML(GlobalXML::parse());
        ScenarioData::ins().init();
        Scenario::registerStartUp();
        // In the program the menus and the level select's tips lay out text long before the
        // first battle, which loads the fonts; the battle's first tip bubble must not pay for
        // that here either.
        if (auto tip = ResManager::ins().getResObjectAs<platform::MovieClip>(Bubble::CLIP))
            if (auto field = tip->child<platform::TextField>("contentField")) {
                field->setHtmlText(DialogData::ins().randomDialog());
                benchmark::DoNotOptimize(field->textHeight());
            }
    }

    void frame() {
        clock->advance(FRAME_MS);
        stage->notifyEnterFrame();
        platform::Tweener::ins().update();
    }
};

World& world() {
    static World w;
    return w;
}

// The player's orders as clicks make them: every harbor the player holds sends half its
// soldiers to a harbor it does not hold.
void playerOrders() {
    auto& r = ScenarioData::ins();
    std::vector<std::shared_ptr<Harbor>> targets;
    for (const auto& h : r.harborStore)
        if (h->side() != 1) targets.push_back(h);
    if (targets.empty()) return;
    for (const auto& h : r.harborStore) {
        if (h->side() != 1 || h->numFriends() == 0) continue;
        r.friendAliance = {h};
        r.attackEnemies(*platform::ArrayUtil::randomPick(targets));
    }
    r.friendAliance.clear();
}

class FrameTimes {
public:
    template <class Step>
    void time(Step&& step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const auto end = std::chrono::steady_clock::now();
        us_.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        if (us_.back() > us_[worst_]) worst_ = us_.size() - 1;
    }

    void report(benchmark::State& state) {
        if (us_.empty()) return;
        // Which frame it was (from 1) tells a start-up cost from a fight's peak.
        state.counters["worst_frame"] = double(worst_ + 1);
        std::sort(us_.begin(), us_.end());
        const auto at = [&](double q) { return us_[std::min(us_.size() - 1, size_t(q * double(us_.size())))]; };
        state.counters["frames"] = double(us_.size());
        state.counters["median_us"] = at(0.5);
        state.counters["p99_us"] = at(0.99);
        state.counters["max_us"] = us_.back();
        state.counters["hitches_over_1ms"] =
            double(us_.end() - std::upper_bound(us_.begin(), us_.end(), HITCH_US));
    }

private:
    std::vector<double> us_;
    size_t worst_ = 0;
};

void BM_FirstBattleSimulation(benchmark::State& state) {
    auto& w = world();
    constexpr int FRAMES = 90 * 30; // a minute and a half of game time
    for (auto _ : state) {
        platform::Random::seed(13);
        FrameTimes times;
        // Loading the level (the click that starts it) converts every clip the battle plays.
        const auto loadStart = std::chrono::steady_clock::now();
        Scenario::startLevel(LAST_LEVEL);
        state.counters["level_load_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loadStart).count();
        for (int f = 1; f <= FRAMES && Scenario::ins().timersRunning(); ++f) {
            times.time([&] {
                if (f % FRAMES_PER_ORDER == 0) playerOrders();
                w.frame();
            });
        }
        times.report(state);
        Scenario::ins().hide();
    }
}
BENCHMARK(BM_FirstBattleSimulation)->Unit(benchmark::kMillisecond)->Iterations(1);

// Breeds until both sides stand at their caps, ordering all the while, then times the fight.
void BM_FullestBattleSimulation(benchmark::State& state) {
    auto& w = world();
    constexpr int WARM_UP = 40 * 30, FRAMES = 3000;
    for (auto _ : state) {
        platform::Random::seed(26);
        Scenario::startLevel(LAST_LEVEL);
        for (int f = 1; f <= WARM_UP; ++f) {
            if (f % FRAMES_PER_ORDER == 0) playerOrders();
            w.frame();
        }
        FrameTimes times;
        for (int f = 1; f <= FRAMES && Scenario::ins().timersRunning(); ++f) {
            times.time([&] {
                if (f % FRAMES_PER_ORDER == 0) playerOrders();
                w.frame();
            });
        }
        const auto& r = ScenarioData::ins();
        state.counters["soldiers_at_end"] = double(r.friends.size() + r.enemeies.size());
        times.report(state);
        Scenario::ins().hide();
    }
}
BENCHMARK(BM_FullestBattleSimulation)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
