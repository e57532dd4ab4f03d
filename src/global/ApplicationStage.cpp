#include "dialog/Dialog.hpp"
#include "global/Application.hpp"
#include "manager/layerManager/LayerManager.hpp"
#include "manager/timeManager/TimeManager.hpp"
#include "platform/display/NativeApplication.hpp"
#include "platform/display/Stage.hpp"
#include "utils/Debug.hpp"

namespace velmora {

void Application::initStage(const std::shared_ptr<platform::Stage>& stage) {
    STAGE = stage;
    stage->setFrameRate(30);
    webParam = platform::NativeApplication::ins().parameters();
    Dialog::prefix = resRoot;
    Dialog::suffix = version;
    Debug::initStage(stage);
    TimeManager::ins().initStage(stage);
    LayerManager::initLayers(stage);
    // Nothing drawn outside the logical stage shows, also while the container is shifted.
    LayerManager::CONTAINER->setClipRect(platform::Rectangle{0, 0, 800, 600});
}

} // namespace velmora
