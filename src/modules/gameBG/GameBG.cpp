/*
 * Sets up the battlefield picture as a Backdrop on its layer.
 */
#include "modules/gameBG/GameBG.hpp"

#include "global/GameLayers.hpp"

namespace velmora {

GameBG::GameBG() : Backdrop("GameBG", ART, GameLayers::GAME_BG), Singleton("GameBG has already existed") {}

} // namespace velmora
