// One frame of battle simulation at the pools' largest load: 15 harbors (5 bases, 5 camps,
// 5 gates, the real catalogue and art) and all 100 soldiers alive, 40 of them fighting in pairs
// at contested harbors and 60 walking between far-apart harbors. A frame is what the host runs
// every 1000/30 ms without drawing: the frame clock's passes (the ticker with every animation
// and walk, the 100 fight timers, the breeding, spy and bubble timers) and the tweens.
// Run on one core (taskset -c N) and read the median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "display/movieclip/MovieRender.hpp"
#include "global/GameLayers.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "modules/core/base/Base.hpp"
#include "modules/core/camp/Camp.hpp"
#include "modules/core/gate/Gate.hpp"
#include "modules/core/res/GlobalXML.hpp"
#include "modules/core/res/ResData.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/core/soldier/Soldier.hpp"
#include "platform/display/Stage.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "platform/random/Random.hpp"
#include "platform/time/Clock.hpp"
#include "platform/tween/Tweener.hpp"
#include "res/Library.hpp"

namespace {

using namespace velmora;

constexpr double FRAME_MS = 1000.0 / 30;
constexpr int32_t ENDLESS = 1000000000;

struct Battle {
    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    std::shared_ptr<platform::Stage> stage = platform::Stage::create(800, 600);
    std::vector<std::shared_ptr<Harbor>> bases, camps, gates;
    std::vector<std::shared_ptr<Soldier>> walkers;

    Battle() {
        platform::Clock::setGlobal(clock);
        platform::Random::seed(5);
        res::registerLibrary(platform::ClassSpace::own());
        ScenarioData::registerLevelStore();
        ResData::ins().parseGlobalXML(GlobalXML::parse());
        LayerManager::initLayers(stage);
        GameLayers::fill();
        TimeManager::ins().initStage(stage);
        MovieRender::start();
        ScenarioData::ins().init();
        buildField();
        fillWithSoldiers();
    }

    template <class H, class VO>
    void add(std::vector<std::shared_ptr<Harbor>>& harbors, std::shared_ptr<VO> record, int side, double x, double y) {
        record->side = side;
        record->x = x;
        record->y = y;
        auto h = std::make_shared<H>(record);
        h->show();
        // Never falls, so the field stays as built however long the benchmark runs.
        h->harborVO->hp = h->curHp = ENDLESS;
        harbors.push_back(h);
    }

    void buildField() {
        for (int i = 0; i < 5; ++i) {
            auto b = std::make_shared<BaseVO>();
            b->cfID = i % 3;
            b->hp = 100;
            b->scale = 1;
            b->maxNum = 20;
            b->interval = 2000;
            b->friend_ = 0;
            b->enemey = 1;
            add<Base>(bases, b, i % 2 ? -1 : 1, 80 + i * 160, 90);
            auto c = std::make_shared<CampVO>();
            c->hp = 50;
            add<Camp>(camps, c, i % 2 ? 1 : -1, 80 + i * 160, 300);
            auto g = std::make_shared<GateVO>();
            g->hp = 50;
            add<Gate>(gates, g, 0, 80 + i * 160, 510);
        }
    }

    std::shared_ptr<Soldier> born(int type, int side, const Harbor& at) {
        auto s = ScenarioData::ins().takeSoldier();
        s->revive(type, at.x(), at.y(), side);
        s->setCurHp(ENDLESS);
        return s;
    }

    void fillWithSoldiers() {
        // 20 pairs fight at the five camps and the five gates.
        for (int i = 0; i < 20; ++i) {
            const auto& h = i % 2 ? camps[(i / 2) % 5] : gates[(i / 2) % 5];
            for (int side : {1, -1}) born(side == 1 ? 0 : 1, side, *h)->transmitTo(h);
        }
        // 60 walk across the field, sent on again whenever they arrive.
        for (int i = 0; i < 60; ++i) {
            auto s = born(i % 2 ? 1 : 0, i % 2 ? -1 : 1, *bases[i % 5]);
            walkers.push_back(s);
            sendOn(*s, i);
        }
    }

    void sendOn(Soldier& s, int n) {
        // Between the bases' row and the gates' row: some 420 pixels, over 200 ticks.
        const bool atTop = s.y() < 300;
        s.walkTo(atTop ? gates[n % 5] : bases[n % 5]);
    }

    void frame() {
        clock->advance(FRAME_MS);
        stage->notifyEnterFrame();
        platform::Tweener::ins().update();
    }

    bool someWalkerArrived() const {
        for (const auto& s : walkers)
            if (s->anchored) return true;
        return false;
    }
    void sendOnArrived() {
        for (size_t i = 0; i < walkers.size(); ++i)
            if (walkers[i]->anchored) sendOn(*walkers[i], static_cast<int>(i));
    }
};

void BM_BattleFrame100Soldiers15Harbors(benchmark::State& state) {
    static Battle battle;
    // Warm up: every clip converted, every timer running.
    for (int i = 0; i < 60; ++i) battle.frame();
    for (auto _ : state) {
        battle.frame();
        if (battle.someWalkerArrived()) {
            state.PauseTiming();
            battle.sendOnArrived();
            state.ResumeTiming();
        }
    }
    state.counters["alive"] = static_cast<double>(ScenarioData::ins().numFriends() + ScenarioData::ins().numEnemeies());
    state.counters["walking"] = static_cast<double>(std::count_if(
        battle.walkers.begin(), battle.walkers.end(), [](const auto& s) { return !s->anchored; }));
}
BENCHMARK(BM_BattleFrame100Soldiers15Harbors)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
