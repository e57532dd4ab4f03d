#pragma once

namespace platform {
class ClassSpace;
}

namespace velmora::res {

// The menus' views: start menu, profiles, level select, credits, the top bar's toggles and the
// exit overlay.
class MenuScreensArt {
public:
    static void registerInto(platform::ClassSpace& space);
};

} // namespace velmora::res
