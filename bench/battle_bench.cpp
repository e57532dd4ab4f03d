// The battle's costs with the real library and configuration:
//  - BM_LargestBattleFrame: one frame (simulation and rendering of the stage) of the largest
//    battle the pools allow, on the last level: all 100 soldiers alive, about half walking and
//    half fighting at harbors, balls in flight from the cannons, 30 released spells and 60
//    effects playing. Run it on one core (taskset -c N) and read the median.
//  - BM_Level26OpponentVsIdlePlayer: the whole of the last level played headless (no
//    rendering) by the opponent against a player who never clicks, to its end; the counters
//    give the game time and the outcome, the benchmark's own time is the wall time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "display/movieclip/MovieRender.hpp"
#include "display/movieclip/SMovieClip.hpp"
#include "global/GameLayers.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "manager/resManager/ResManager.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "modules/core/ball/Ball.hpp"
#include "modules/core/cannon/Cannon.hpp"
#include "modules/core/effect/Effect.hpp"
#include "modules/core/harbor/Harbor.hpp"
#include "modules/core/line/Line.hpp"
#include "modules/core/res/GlobalXML.hpp"
#include "modules/core/res/ResData.hpp"
#include "modules/core/scenario/Scenario.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/core/soldier/Soldier.hpp"
#include "modules/core/spell/Spell.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/Stage.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "platform/random/ArrayUtil.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/time/Clock.hpp"
#include "platform/tween/Tweener.hpp"
#include "res/Library.hpp"

namespace {

using namespace velmora;

constexpr int LAST_LEVEL = 26;
constexpr double FRAME_MS = 1000.0 / 30;
constexpr int BALLS_IN_FLIGHT = 40;
constexpr int EFFECTS_PLAYING = 60;

struct World {
    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<platform::Renderer> renderer = std::make_unique<platform::Renderer>();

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
        Line::ins().show();
        // The battlefield's ground under everything, as its backdrop shows it.
        const std::string groundName = "velmora.modules.bg.res.GameBG";
        SMovieClip::addFrames(groundName, ResManager::ins().getResObjectAs<platform::MovieClip>(groundName));
        auto ground = std::make_shared<SMovieClip>();
        ground->stop(groundName, 1);
        GameLayers::GAME_BG->addChildAt(ground, 0);
        ground->render();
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

std::shared_ptr<Harbor> randomHarbor() {
    const auto& store = ScenarioData::ins().harborStore;
    return *platform::ArrayUtil::randomPick(store);
}

// Brings the battle back to its largest load: every soldier alive (sturdy, so most live through
// the frame), at least half of them walking, balls in flight, every spell released, effects.
void topUp() {
    auto& r = ScenarioData::ins();
    int side = 1;
    while (auto s = r.takeSoldier()) {
        auto home = randomHarbor();
        s->revive(side == 1 ? 0 : 1, home->x(), home->y(), side);
        s->setCurHp(s->soldierVO.hp * 50);
        s->anchored = true;
        s->setHarbor(home);
        side = -side;
    }
    std::vector<std::shared_ptr<Soldier>> standing, walking;
    for (const auto& s : r.total()) (s->anchored ? standing : walking).push_back(s);
    for (size_t i = 0; walking.size() < 50 && i < standing.size(); ++i) {
        standing[i]->walkTo(randomHarbor());
        walking.push_back(standing[i]);
    }
    std::vector<std::shared_ptr<Harbor>> cannons;
    for (const auto& h : r.harborStore)
        if (dynamic_cast<Cannon*>(h.get())) cannons.push_back(h);
    const auto& balls = r.ballsPoolBak;
    int inFlight = static_cast<int>(std::count_if(balls.begin(), balls.end(), [](const auto& b) { return b->alive; }));
    for (; inFlight < BALLS_IN_FLIGHT && !walking.empty() && !cannons.empty(); ++inFlight) {
        auto ball = r.takeBall();
        if (!ball) break;
        const auto from = *platform::ArrayUtil::randomPick(cannons);
        ball->revive(inFlight % 3, from->x() + 10, from->y() - 55, from->side());
        ball->shoot(*platform::ArrayUtil::randomPick(walking));
    }
    while (auto spell = r.takeSpell()) {
        const double x = 60 + platform::Random::next() * 680, y = 60 + platform::Random::next() * 480;
        spell->revive(static_cast<int32_t>(r.spellsPool.size() % 2), x, y, 10, INT_MAX);
        spell->spellVO.setDuration(1000000000);
        spell->release(Vector2D(x, y));
    }
    const auto& effects = r.effectsPoolBak;
    int playing = static_cast<int>(std::count_if(effects.begin(), effects.end(), [](const auto& e) { return e->alive; }));
    for (; playing < EFFECTS_PLAYING; ++playing) {
        auto effect = r.takeEffect();
        if (!effect) break;
        effect->revive(playing % 12, 40 + platform::Random::next() * 720, 40 + platform::Random::next() * 520, 0);
    }
}

void BM_LargestBattleFrame(benchmark::State& state) {
    auto& w = world();
    platform::Random::seed(1);
    Scenario::startLevel(LAST_LEVEL);
    for (int i = 0; i < 40; ++i) w.frame(); // past the start: index rebuild and checks running
    topUp();
    for (int i = 0; i < 10; ++i) w.frame(); // every clip converted once
    for (auto _ : state) {
        state.PauseTiming();
        topUp();
        state.ResumeTiming();
        w.frame();
        w.renderer->render(*w.stage);
    }
    const auto& r = ScenarioData::ins();
    state.counters["soldiers"] = static_cast<double>(r.friends.size() + r.enemeies.size());
    state.counters["walking"] = static_cast<double>(std::count_if(
        r.friends.begin(), r.friends.end(), [](const auto& s) { return !s->anchored; }) +
        std::count_if(r.enemeies.begin(), r.enemeies.end(), [](const auto& s) { return !s->anchored; }));
    state.counters["balls"] = static_cast<double>(r.ballsPoolBak.size() - r.ballsPool.size());
    state.counters["spells"] = static_cast<double>(r.spellsPoolBak.size() - r.spellsPool.size());
    state.counters["effects"] = static_cast<double>(r.effectsPoolBak.size() - r.effectsPool.size());
    Scenario::ins().hide();
}
BENCHMARK(BM_LargestBattleFrame)->Unit(benchmark::kMillisecond);

// The two halves of that frame apart: the simulation alone, and the rendering alone.
void BM_LargestBattleSimulationOnly(benchmark::State& state) {
    auto& w = world();
    platform::Random::seed(1);
    Scenario::startLevel(LAST_LEVEL);
    for (int i = 0; i < 40; ++i) w.frame();
    for (auto _ : state) {
        state.PauseTiming();
        topUp();
        state.ResumeTiming();
        w.frame();
    }
    Scenario::ins().hide();
}
BENCHMARK(BM_LargestBattleSimulationOnly)->Unit(benchmark::kMillisecond);

void BM_LargestBattleRenderOnly(benchmark::State& state) {
    auto& w = world();
    platform::Random::seed(1);
    Scenario::startLevel(LAST_LEVEL);
    for (int i = 0; i < 40; ++i) w.frame();
    for (auto _ : state) {
        state.PauseTiming();
        topUp();
        w.frame();
        state.ResumeTiming();
        w.renderer->render(*w.stage);
    }
    Scenario::ins().hide();
}
BENCHMARK(BM_LargestBattleRenderOnly)->Unit(benchmark::kMillisecond);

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
