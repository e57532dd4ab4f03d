#pragma once

namespace velmora {

// Joins the battle to the screens around it, in both directions, in one place:
//  - the battle's hooks (BattleLinks, ScreensLink) point at the top bar's sounds and music, the
//    cursor, the war bar and its clock, the result screen, the menu backdrop, the curtain and
//    the tutorial guide;
//  - the screens' handle on the battle (BattleLink) is the battle controller and the order
//    overlay.
// Start-up calls wire() once, after Scenario::registerStartUp() and before the first battle.
class BattleWiring {
public:
    BattleWiring() = delete;
    static void wire();
};

} // namespace velmora
