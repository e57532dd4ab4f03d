// How long a kept battle takes to resume: the real program, headless, plays the last level on
// hard with the greedy player (the heaviest battle a player reaches, about three minutes) and
// keeps its record; each iteration then rebuilds that battle from the record as resuming does,
// every tick run with nothing drawn until the very tick it stood at. Reported: the time of one
// resume, the battle's ticks, the cost of a tick and what a five-minute battle (9000 ticks) of
// that weight would take. Run on one core (taskset -c N).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <unistd.h>

#include "bot/BotDriver.hpp"
#include "bot/BotFactory.hpp"
#include "init/Launch.hpp"
#include "init/RecordWiring.hpp"
#include "modules/core/scenario/Scenario.hpp"
#include "modules/result/Result.hpp"
#include "modules/start/Start.hpp"
#include "platform/display/Stage.hpp"
#include "platform/host/HeadlessHost.hpp"
#include "platform/input/InputPath.hpp"

namespace {

using namespace velmora;

constexpr int LAST_LEVEL = 26;
constexpr int32_t HARD = 0;
constexpr long long FIVE_MINUTES = 5 * 60 * 30;

struct Game {
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("velmora-resume-bench-" + std::to_string(::getpid()));
    std::shared_ptr<platform::Stage> stage = platform::Stage::create();
    std::unique_ptr<platform::HeadlessHost> host;
    BattleRecord record;

    Game() {
        platform::HostOptions options;
        options.headless = true;
        options.dataDir = data.string();
        host = std::make_unique<platform::HeadlessHost>(stage, options, std::cerr);
        host->openAndStart([this] { launchGame(*stage, host->options()); });
        Start::ins().hide();
        Scenario::startLevel(LAST_LEVEL, HARD);
        {
            // Released at the end of the battle: its frames then stop.
            auto driver = BotDriver::start(*stage, BotFactory::make("greedy"), false);
            for (long long t = 0; t < 3 * FIVE_MINUTES && !Result::ins().isShow(); ++t) host->runTick();
        }
        record = Scenario::ins().record().value_or(BattleRecord{});
        record.ticks = std::max(record.ticks, 1LL);
    }
    ~Game() {
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
};

Game& game() {
    static Game g;
    return g;
}

void BM_ResumeTheHeaviestBattle(benchmark::State& state) {
    Game& g = game();
    auto& path = g.stage->inputPath();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        RecordWiring::resume(g.record);
        while (path.tapePlaying()) g.host->runTick();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double ticks = static_cast<double>(g.record.ticks);
    const double perTickUs = seconds / static_cast<double>(state.iterations()) / ticks * 1e6;
    state.counters["battle_ticks"] = ticks;
    state.counters["inputs"] = static_cast<double>(g.record.inputs.size());
    state.counters["us_per_tick"] = perTickUs;
    state.counters["ms_per_5_minutes"] = perTickUs * FIVE_MINUTES / 1000;
}
BENCHMARK(BM_ResumeTheHeaviestBattle)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
