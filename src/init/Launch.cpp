#include "init/Launch.hpp"

#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Main.hpp"
#include "bot/BotDriver.hpp"
#include "bot/BotFactory.hpp"
#include "init/BuiltMusic.hpp"
#include "init/GameWiring.hpp"
#include "modules/core/player/ProfileData.hpp"
#include "modules/core/scenario/Scenario.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/core/scenario/data/BattleRecord.hpp"
#include "modules/start/Start.hpp"
#include "platform/core/RegularFile.hpp"
#include "platform/display/NativeApplication.hpp"
#include "platform/display/Stage.hpp"
#include "platform/host/HostOptions.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "res/Library.hpp"
#include "utils/Cookie.hpp"
#include "res/sound/MusicCache.hpp"
#include "res/sound/SoundCatalogue.hpp"
#include "res/sound/SoundLibrary.hpp"
#include "utils/Debug.hpp"

namespace velmora {

namespace {

// The exit code of a run whose --play-record is not a record (as for a malformed script).
constexpr int kExitBadRecord = 2;

// The level select's tabs: easy, normal and hard give 2, 1 and 0 extra casts of every spell.
// A practice battle starts on the first tab unless --difficulty names another.
int32_t practiceHardness(const platform::HostOptions& options) {
    if (options.difficulty == "normal") return 1;
    if (options.difficulty == "hard") return 0;
    return Scenario::FIRST_TAB_HARDNESS;
}

// --level N: straight into a battle on the built-in records, which belong to no profile slot,
// so nothing the practice does is written over a player's progress. Choosing a slot on the
// profile screen later loads that slot and ends the practice.
void startPractice(int32_t level, int32_t hardness) {
    ProfileData::ins().practice = true;
    Start::ins().hide();
    Scenario::startLevel(level, hardness);
}

// --play-record FILE: the record of a dump (or a record alone), as the battle's controller
// keeps it; nothing and the reason when the file is not one.
std::optional<BattleRecord> readRecord(const std::string& path, std::string& why) {
    constexpr size_t kMaxBytes = size_t(64) << 20; // far more than hours of inputs take
    const auto text = platform::RegularFile::read(path, kMaxBytes, why);
    if (!text) return std::nullopt;
    const auto json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions*/ false);
    if (json.is_discarded()) {
        why = "it is not JSON";
        return std::nullopt;
    }
    const bool dump = json.is_object() && json.contains("record");
    if (dump && json["record"].is_null()) {
        why = "the dump has no battle in it";
        return std::nullopt;
    }
    return BattleRecord::fromJson(dump ? json["record"] : json, why);
}

// A practice battle, played again from its record; a record that can't be read ends the run.
void startReplay(const std::string& path) {
    std::string why;
    auto record = readRecord(path, why);
    if (record && !ScenarioData::ins().getScenario(record->level)) why = "there is no level " + std::to_string(record->level);
    if (!record || !why.empty()) {
        std::cerr << "velmora: cannot play the record " << path << ": " << why << '\n';
        platform::NativeApplication::ins().exit(kExitBadRecord);
        return;
    }
    ProfileData::ins().practice = true;
    Start::ins().hide();
    Scenario::replay(*record);
}

// The built-in player of --bot, alive for the whole run.
std::shared_ptr<BotDriver>& botDriver() {
    static std::shared_ptr<BotDriver> driver;
    return driver;
}

} // namespace

void launchGame(platform::Stage& stage, const platform::HostOptions& options) {
    // The console is built only when the switch is on before start-up hands it the stage.
    Debug::isDebug = options.debug;
    // The music was synthesised when the program was built; it is only copied out. A window
    // still does that on a worker when a piece is first played, and starts the piece once it
    // is there (the worker makes it, or reads the user's cache, should the program hold none).
    // Headless play takes it in place, so a run stays the same frame for frame.
    res::SoundLibrary::programBank()->useBuilt(&BuiltMusic::copy);
    if (!options.headless)
        res::SoundLibrary::programBank()->makeInBackground(res::SoundCatalogue::musicIds(),
                                                           res::MusicCache::forThisProgram());
    res::registerLibrary(platform::ClassSpace::own());
    wireGame();
    // The profile store is opened now rather than on first use, so that what a run killed
    // mid-save left behind is cleaned up at every start.
    Cookie::open();
    // The stage holds the main object for the whole run.
    Main::create(std::static_pointer_cast<platform::Stage>(stage.self()));
    if (options.level) startPractice(*options.level, practiceHardness(options));
    if (!options.playRecord.empty()) startReplay(options.playRecord);
    if (auto bot = BotFactory::make(options.bot)) {
        // Headless, the run ends with the battle, unless a script has more to do after it.
        botDriver() = BotDriver::start(stage, std::move(bot), options.headless && options.script.empty());
    }
}

void finishGame() { res::SoundLibrary::programBank()->waitForWorkers(); }

} // namespace velmora
