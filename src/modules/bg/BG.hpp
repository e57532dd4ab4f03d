#pragma once
#include "modules/bg/Backdrop.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The menus' backdrop: covers the battlefield while the menus are shown, hidden during a battle.
class BG : public Backdrop, public Singleton<BG> {
public:
    static constexpr const char* ART = "velmora.modules.bg.res.BG";

    BG();
};

} // namespace velmora
