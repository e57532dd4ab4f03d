#include "init/InitScene.hpp"

#include "display/bitmap/BitmapClip.hpp"
#include "display/bitmap/BitmapRender.hpp"
#include "display/movieclip/MovieRender.hpp"
#include "global/Application.hpp"
#include "global/GameLayers.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "modules/bg/BG.hpp"
#include "modules/core/line/Line.hpp"
#include "modules/core/scenario/ScenarioData.hpp"
#include "modules/gameBG/GameBG.hpp"
#include "modules/start/Start.hpp"
#include "modules/topBar/TopBar.hpp"

namespace velmora {

void InitScene::start(Done done) {
    GameLayers::fill();
    // The field's ground (with the overlay that takes clicks on it), the menus' backdrop, the
    // bars and the screens' shades may reach past the stage on a screen of another shape; the
    // battle and the effects and warnings over everything keep to the stage.
    LayerManager::keepToStage({GameLayers::GAME_HARBOR, GameLayers::GAME_SOLDIER, GameLayers::GAME_CANNON,
                               GameLayers::GAME_EFFECT, GameLayers::EFFECT, GameLayers::WARNNING});
    Application::scene = std::make_shared<BitmapClip>();
    // The renderer's canvas sits in the soldier layer; it is never started.
    Application::render = std::make_shared<BitmapRender>(GameLayers::GAME_SOLDIER, Application::scene);
    MovieRender::start();
    ScenarioData::ins().init(); // 100 soldiers, 100 balls, 30 spells, 200 effects
    GameBG::ins().show();
    BG::ins().show();
    Line::ins().show();
    TopBar::ins().show();
    Start::ins().show(); // its first showing starts the menu music
    auto call = std::move(done);
    if (call) call();
}

} // namespace velmora
