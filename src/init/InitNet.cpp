#include "init/InitNet.hpp"

#include "global/Application.hpp"
#include "manager/loaderManager/LoaderManager.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/services/GameServices.hpp"

namespace velmora {

void InitNet::start(Done done) {
    auto it = Application::webParam.find(PORTAL_PARAM);
    const std::string url = it == Application::webParam.end() ? "" : it->second;
    // The loader holds the callback (and so this stage) until the library arrives.
    LoaderManager::ins().addLoader(url, false, ResLoader::RESTYPE_FILE, nullptr,
                                   {ResLoader::CallBack::Full(platform::callback(this, &InitNet::onPortalLoaded))});
    if (done) done();
}

void InitNet::onPortalLoaded(const std::any& root, const std::string&, const std::vector<std::any>&) {
    if (const auto* object = std::any_cast<std::shared_ptr<platform::DisplayObject>>(&root))
        Application::portalServices = *object;
    // The portal's services connect through the platform's game services; the library itself
    // brings only data.
    platform::GameServices::ins().connect();
}

} // namespace velmora
