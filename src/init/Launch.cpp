#include "init/Launch.hpp"

#include <memory>

#include "Main.hpp"
#include "bot/BotDriver.hpp"
#include "bot/BotFactory.hpp"
#include "init/GameWiring.hpp"
#include "modules/core/scenario/Scenario.hpp"
#include "modules/start/Start.hpp"
#include "platform/display/Stage.hpp"
#include "platform/host/HostOptions.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "res/Library.hpp"
#include "utils/Debug.hpp"

namespace velmora {

namespace {

// The level select's tabs: easy, normal and hard give 2, 1 and 0 extra casts of every spell.
int32_t hardnessOf(const std::string& difficulty) {
    if (difficulty == "normal") return 1;
    if (difficulty == "hard") return 0;
    return Scenario::FIRST_TAB_HARDNESS;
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
    res::registerLibrary(platform::ClassSpace::own());
    wireGame();
    // The stage holds the main object for the whole run.
    Main::create(std::static_pointer_cast<platform::Stage>(stage.self()));
    // --level N: straight into a battle, as the level select would start it.
    if (options.level) {
        Start::ins().hide();
        Scenario::startLevel(*options.level, hardnessOf(options.difficulty));
    }
    if (auto bot = BotFactory::make(options.bot)) {
        botDriver() = BotDriver::start(stage, std::move(bot), options.headless);
    }
}

} // namespace velmora
