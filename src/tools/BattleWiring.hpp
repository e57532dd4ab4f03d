#pragma once

namespace velmora {

// Points the battle's hooks (BattleLinks, ScreensLink) at the parts of the game above it that
// exist: the top bar's sounds and music and the cursor. Start-up calls wire() once, before the
// first battle.
class BattleWiring {
public:
    BattleWiring() = delete;
    static void wire();
};

} // namespace velmora
