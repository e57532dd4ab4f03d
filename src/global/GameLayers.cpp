/*
 * Gives the numbered layers of LayerManager their game names, both names referring to the same
 * sprites. The pointers are null until fill() runs, and it must run after the layers have been
 * created.
 */
#include "global/GameLayers.hpp"

#include "manager/layerManager/LayerManager.hpp"

namespace velmora {

std::shared_ptr<platform::Sprite> GameLayers::GAME_BG;
std::shared_ptr<platform::Sprite> GameLayers::GAME_HARBOR;
std::shared_ptr<platform::Sprite> GameLayers::GAME_SOLDIER;
std::shared_ptr<platform::Sprite> GameLayers::GAME_CANNON;
std::shared_ptr<platform::Sprite> GameLayers::GAME_EFFECT;
std::shared_ptr<platform::Sprite> GameLayers::BG;
std::shared_ptr<platform::Sprite> GameLayers::UI;
std::shared_ptr<platform::Sprite> GameLayers::TIP;
std::shared_ptr<platform::Sprite> GameLayers::DLG;
std::shared_ptr<platform::Sprite> GameLayers::EFFECT;
std::shared_ptr<platform::Sprite> GameLayers::WARNNING;

// Takes the pointers as they are at the call: a layer replaced afterwards is not seen here until
// fill() runs again.
void GameLayers::fill() {
    GAME_BG = LayerManager::LAYER0;
    GAME_HARBOR = LayerManager::LAYER5;
    GAME_SOLDIER = LayerManager::LAYER6;
    GAME_CANNON = LayerManager::LAYER7;
    GAME_EFFECT = LayerManager::LAYER8;
    BG = LayerManager::LAYER15;
    UI = LayerManager::LAYER20;
    TIP = LayerManager::LAYER25;
    DLG = LayerManager::LAYER26;
    EFFECT = LayerManager::LAYER27;
    WARNNING = LayerManager::LAYER28;
}

} // namespace velmora
