#include "init/Launch.hpp"

#include <memory>

#include "Main.hpp"
#include "init/GameWiring.hpp"
#include "modules/core/scenario/Scenario.hpp"
#include "modules/start/Start.hpp"
#include "platform/display/Stage.hpp"
#include "platform/host/HostOptions.hpp"
#include "platform/loader/ClassSpace.hpp"
#include "res/Library.hpp"
#include "res/sound/MusicCache.hpp"
#include "res/sound/SoundCatalogue.hpp"
#include "res/sound/SoundLibrary.hpp"
#include "utils/Debug.hpp"

namespace velmora {

void launchGame(platform::Stage& stage, const platform::HostOptions& options) {
    // The console is built only when the switch is on before start-up hands it the stage.
    Debug::isDebug = options.debug;
    // A window must not wait for a music piece to be made: each is made on a worker when first
    // played (or read from the user's cache, where an earlier run of this build left it) and
    // starts once made. Headless play makes it in place, as before, so a run stays the same
    // frame for frame.
    if (!options.headless)
        res::SoundLibrary::programBank()->makeInBackground(res::SoundCatalogue::musicIds(),
                                                           res::MusicCache::forThisProgram());
    res::registerLibrary(platform::ClassSpace::own());
    wireGame();
    // The stage holds the main object for the whole run.
    Main::create(std::static_pointer_cast<platform::Stage>(stage.self()));
    // --level N: straight into a battle, as the level select would start it.
    if (options.level) {
        Start::ins().hide();
        Scenario::startLevel(*options.level);
    }
}

void finishGame() { res::SoundLibrary::programBank()->waitForWorkers(); }

} // namespace velmora
