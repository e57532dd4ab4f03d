#pragma once
#include <memory>

#include "platform/display/Sprite.hpp"

namespace velmora {

// The game's names for the layer manager's numbered layers. Empty until the scene stage of the
// start-up fills them; everything shown names its layer through these.
struct GameLayers {
    static std::shared_ptr<platform::Sprite> GAME_BG;     // battlefield backdrop, order overlay
    static std::shared_ptr<platform::Sprite> GAME_HARBOR; // harbors
    static std::shared_ptr<platform::Sprite> GAME_SOLDIER; // agents, battle view, bitmap canvas
    static std::shared_ptr<platform::Sprite> GAME_CANNON; // nothing
    static std::shared_ptr<platform::Sprite> GAME_EFFECT; // the cannons' lightning
    static std::shared_ptr<platform::Sprite> BG;          // the menu backdrop
    static std::shared_ptr<platform::Sprite> UI;          // start, top bar, pause, war bar, credits
    static std::shared_ptr<platform::Sprite> TIP;         // help, tips, speech bubbles
    static std::shared_ptr<platform::Sprite> DLG;         // profiles, select, result, curtain, tutorial
    static std::shared_ptr<platform::Sprite> EFFECT;      // the pointer cursor
    static std::shared_ptr<platform::Sprite> WARNNING;    // nothing

    // Maps the names onto LAYER0, 5, 6, 7, 8, 15, 20, 25, 26, 27 and 28.
    static void fill();
};

} // namespace velmora
