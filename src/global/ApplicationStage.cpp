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
    // Nothing drawn outside what the screen shows is drawn, also while the container is shifted;
    // where the screen shows more than the stage only the grounds and the bars reach into it.
    LayerManager::clipToScreen();
}

} // namespace velmora
