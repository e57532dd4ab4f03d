#pragma once
#include <string>

#include "component/ProgressBar.hpp"

namespace velmora {

// A health bar: a horizontal progress bar on a library clip with the children `bg` and
// `stick`. Harbors use HARBOR_CLIP, soldiers SOLDIER_CLIP. Build it with
// Component::create<HPBar>(clipName).
class HPBar : public ProgressBar {
public:
    static inline const std::string HARBOR_CLIP = "velmora.modules.hpBar.res.HPBar0";
    static inline const std::string SOLDIER_CLIP = "velmora.modules.hpBar.res.HPBar1";

    explicit HPBar(const std::string& clipName = HARBOR_CLIP);
};

} // namespace velmora
