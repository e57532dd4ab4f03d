/*
 * Connects the battle and the screens through forwarding lambdas and one adapter object. The
 * lambdas capture nothing and look their singleton up at the moment of the call, so no pointer to
 * a screen is kept here. In the other direction, ControllerBattle keeps no state of its own: its
 * calls go straight to Scenario or Line, so the screens read current values rather than a copy
 * taken when wire() ran.
 */
#include "tools/BattleWiring.hpp"

#include <memory>

#include "guid/Guid.hpp"
#include "modules/BattleLink.hpp"
#include "modules/bg/BG.hpp"
#include "modules/core/line/Line.hpp"
#include "modules/core/scenario/BattleLinks.hpp"
#include "modules/core/scenario/Scenario.hpp"
#include "modules/core/scenario/ScreensLink.hpp"
#include "modules/curtain/Curtain.hpp"
#include "modules/result/Result.hpp"
#include "modules/topBar/TopBar.hpp"
#include "modules/warBar/WarBar.hpp"
#include "tools/cursor/Cursor.hpp"

namespace velmora {

namespace {

// The screens' view of the battle: the controller, and the overlay's view as the open field.
class ControllerBattle : public BattleLink::Battle {
public:
    void show() override { Scenario::ins().show(); }
    void hide() override { Scenario::ins().hide(); }
    bool isShow() const override { return Scenario::ins().isShow(); }
    bool win() const override { return Scenario::ins().win; }
    int32_t score() const override { return Scenario::ins().score; }
    int32_t kill() const override { return Scenario::ins().kill; }
    int32_t loss() const override { return Scenario::ins().loss; }
    int32_t hardness() const override { return Scenario::ins().hardness; }
    // The one value the screens set rather than read. It goes into the scenario's own field as
    // given, and hardness() above reads that same field.
    void setHardness(int32_t value) override { Scenario::ins().hardness = value; }
    std::shared_ptr<platform::DisplayObject> fieldView() const override { return Line::ins().view(); }
};

} // namespace

void BattleWiring::wire() {
    BattleLinks::effectPlayer = [](const std::string& id) { TopBar::ins().playEff(id); };
    BattleLinks::cursorShower = [](const std::string& type) { Cursor::ins().showCursor(type); };
    BattleLinks::cursorHider = [] { Cursor::ins().hideCursor(); };

    ScreensLink::musicPlayer = [](const std::string& id) { TopBar::ins().playBG(id); };
    ScreensLink::guidShower = [] { Guid::ins().show(); };
    ScreensLink::warBarShower = [] { WarBar::ins().show(); };
    ScreensLink::warBarHider = [] { WarBar::ins().hide(); };
    // The bar is asked for its time only if it already exists. Otherwise the answer is 0, which a
    // caller cannot tell from a clock standing at 0.
    ScreensLink::warBarTimeReader = [] { return WarBar::exists() ? WarBar::ins().time() : 0; };
    ScreensLink::resultShower = [] { Result::ins().show(); };
    ScreensLink::menuBackdropHider = [] { BG::ins().hide(); };
    ScreensLink::curtainShower = [] { Curtain::ins().show(); };

    BattleLink::use(std::make_shared<ControllerBattle>());
}

} // namespace velmora
