#pragma once
#include "modules/bg/Backdrop.hpp"
#include "utils/Singleton.hpp"

namespace velmora {

// The battlefield backdrop at the very bottom, always shown.
class GameBG : public Backdrop, public Singleton<GameBG> {
public:
    static constexpr const char* ART = "velmora.modules.bg.res.GameBG";

    GameBG();
};

} // namespace velmora
