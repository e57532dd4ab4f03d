/*
 * Binds the general backdrop to one artwork and one layer.
 */
#include "modules/bg/BG.hpp"

#include "global/GameLayers.hpp"

namespace velmora {

BG::BG() : Backdrop("BG", ART, GameLayers::BG), Singleton("BG has already existed") {}

} // namespace velmora
