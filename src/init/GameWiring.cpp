/*
 * Installs the links between layers first and the dump sections after them; launchGame runs it
 * before Main::create, so the hooks exist before the main object does.
 */
#include "init/GameWiring.hpp"

#include "manager/RuntimeDumps.hpp"
#include "modules/ScreenDumps.hpp"
#include "modules/ScreenLinks.hpp"
#include "modules/core/line/Line.hpp"
#include "modules/core/scenario/BattleLinks.hpp"
#include "modules/core/scenario/Scenario.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/topBar/SoundDump.hpp"
#include "modules/topBar/TopBar.hpp"
#include "tools/BattleWiring.hpp"

namespace velmora {

void wireGame() {
    // The level records are filled by the battle registry while the document is parsed.
    ScenarioData::registerLevelStore();
    // TopBar::ins() is looked up each time an effect is played, not here, so setting the hook
    // doesn't itself touch the top bar.
    BattleLinks::effectPlayer = [](const std::string& id) { TopBar::ins().playEff(id); };
    registerScreenLinks();
    Scenario::registerStartUp();
    BattleWiring::wire();

    registerRuntimeDumps();
    registerSoundDump();
    ScenarioData::registerDump();
    Line::registerDump();
    registerScreenDumps();
}

} // namespace velmora
