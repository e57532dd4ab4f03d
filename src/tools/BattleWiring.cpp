#include "tools/BattleWiring.hpp"

#include "modules/core/scenario/BattleLinks.hpp"
#include "modules/core/scenario/ScreensLink.hpp"
#include "modules/topBar/TopBar.hpp"
#include "tools/cursor/Cursor.hpp"

namespace velmora {

void BattleWiring::wire() {
    BattleLinks::effectPlayer = [](const std::string& id) { TopBar::ins().playEff(id); };
    BattleLinks::cursorShower = [](const std::string& type) { Cursor::ins().showCursor(type); };
    BattleLinks::cursorHider = [] { Cursor::ins().hideCursor(); };
    ScreensLink::musicPlayer = [](const std::string& id) { TopBar::ins().playBG(id); };
    // The war bar, the result screen, the curtain, the menu backdrop and the tutorial are
    // wired here when they exist (ScreensLink's other hooks, BattleLinks::spellArmedReader).
}

} // namespace velmora
