#pragma once
#include <memory>

#include "modules/core/camp/data/CampVO.hpp"
#include "modules/core/harbor/Harbor.hpp"

namespace velmora {

// A camp: once the player's, it turns the player's soldiers that reach it into the upgraded
// type. It has no timer of its own; the soldiers and the side setter do its work.
class Camp : public Harbor {
public:
    explicit Camp(std::shared_ptr<CampVO> record);

    const char* kind() const override { return "camp"; }
    // The harbor's show, then the health bar at (20, -60) and the count at (40, -60).
    void show() override;
};

} // namespace velmora
