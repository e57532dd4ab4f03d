/*
 * Holds the storage of the application's static values; the handles start out null, and initStage
 * later sets STAGE and webParam.
 */
#include "global/Application.hpp"

#include <pugixml.hpp>

#include "platform/core/Object.hpp"
#include "platform/display/Stage.hpp"

namespace velmora {

const std::string Application::version = "1";
const std::string Application::DEVELOP_URL = "https://velmora.example/";
const std::string Application::SPONSOR_URL = "https://velmora.example/games/";

int32_t Application::BID = 0;
std::shared_ptr<platform::Stage> Application::STAGE;
// A plain pointer that owns nothing.
IMain* Application::MAIN = nullptr;
std::shared_ptr<pugi::xml_document> Application::CONFIG;
std::string Application::initDataUrl = "global.xml";
// Has to be set before initStage, which hands it to Dialog::prefix.
std::string Application::resRoot = "";
std::map<std::string, std::string> Application::webParam;
std::shared_ptr<platform::Object> Application::portalServices;
std::shared_ptr<BitmapClip> Application::scene;
std::shared_ptr<BitmapRender> Application::render;

} // namespace velmora
