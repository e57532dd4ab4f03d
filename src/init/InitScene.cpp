#include "init/InitScene.hpp"

#include "display/bitmap/BitmapClip.hpp"
#include "display/bitmap/BitmapRender.hpp"
#include "display/movieclip/MovieRender.hpp"
#include "global/Application.hpp"
#include "global/GameLayers.hpp"
#include "modules/topBar/TopBar.hpp"

namespace velmora {

void InitScene::start(Done done) {
    GameLayers::fill();
    Application::scene = std::make_shared<BitmapClip>();
    // The renderer's canvas sits in the soldier layer; it is never started.
    Application::render = std::make_shared<BitmapRender>(GameLayers::GAME_SOLDIER, Application::scene);
    MovieRender::start();
    TopBar::ins().show();
    auto call = std::move(done);
    if (call) call();
}

} // namespace velmora
