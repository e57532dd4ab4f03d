#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace pugi {
class xml_document;
}

namespace platform {
class Object;
class Stage;
} // namespace platform

namespace velmora {

class IMain;
class BitmapClip;
class BitmapRender;

// Application-wide values and handles. Everything is static: there is one application.
class Application {
public:
    Application() = delete;

    // Version suffix of resource addresses (the dialogs copy it).
    static const std::string version;
    static const std::string DEVELOP_URL;
    // Opened by the logo buttons of the war bar, the level select and the credits.
    static const std::string SPONSOR_URL;

    // Next unique object number: level records, harbors and steering agents take it as their
    // id when they are constructed and then advance it.
    static int32_t BID;
    static std::shared_ptr<platform::Stage> STAGE;
    // The main object; it lives for the whole run and clears this when it goes.
    static IMain* MAIN;
    // The parsed configuration document, kept alive here for as long as anything reads it.
    static std::shared_ptr<pugi::xml_document> CONFIG;
    static std::string initDataUrl;
    static std::string resRoot;
    // The launch parameters the host gave the program.
    static std::map<std::string, std::string> webParam;
    // The game portal's services object, once its library has loaded.
    static std::shared_ptr<platform::Object> portalServices;
    // The idle bitmap scene graph and its renderer.
    static std::shared_ptr<BitmapClip> scene;
    static std::shared_ptr<BitmapRender> render;

    // The global set-up, run once by the main object before the start-up chain (defined with
    // the start-up code, beside the layers it creates).
    static void initStage(const std::shared_ptr<platform::Stage>& stage);
};

} // namespace velmora
