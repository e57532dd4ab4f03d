#include "init/Launch.hpp"

#include <cstdint>
#include <memory>

#include "Main.hpp"
#include "init/GameWiring.hpp"
#include "modules/core/player/ProfileData.hpp"
#include "modules/core/scenario/Scenario.hpp"
#include "modules/start/Start.hpp"
#include "platform/display/Stage.hpp"
#include "platform/host/HostOptions.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "res/Library.hpp"
#include "utils/Cookie.hpp"
#include "utils/Debug.hpp"

namespace velmora {

namespace {

// The one place that picks the difficulty a practice battle starts on: the level select's first.
int32_t practiceHardness(const platform::HostOptions&) { return Scenario::FIRST_TAB_HARDNESS; }

// --level N: straight into a battle on the built-in records, which belong to no profile slot,
// so nothing the practice does is written over a player's progress. Choosing a slot on the
// profile screen later loads that slot and ends the practice.
void startPractice(int32_t level, int32_t hardness) {
    ProfileData::ins().practice = true;
    Start::ins().hide();
    Scenario::startLevel(level, hardness);
}

} // namespace

void launchGame(platform::Stage& stage, const platform::HostOptions& options) {
    // The console is built only when the switch is on before start-up hands it the stage.
    Debug::isDebug = options.debug;
    res::registerLibrary(platform::ClassSpace::own());
    wireGame();
    // The profile store is opened now rather than on first use, so that what a run killed
    // mid-save left behind is cleaned up at every start.
    Cookie::open();
    // The stage holds the main object for the whole run.
    Main::create(std::static_pointer_cast<platform::Stage>(stage.self()));
    if (options.level) startPractice(*options.level, practiceHardness(options));
}

} // namespace velmora
