#pragma once
#include <memory>

#include "modules/core/gate/data/GateVO.hpp"
#include "modules/core/harbor/Harbor.hpp"

namespace velmora {

// A gate: once the player's, the player's soldiers standing at it carry the wormhole flag and
// answer the next order by jumping to its target. It has no timer of its own.
class Gate : public Harbor {
public:
    explicit Gate(std::shared_ptr<GateVO> record);

    const char* kind() const override { return "gate"; }
    // The harbor's show, then the health bar at (-20, -25); the count stays at the origin.
    void show() override;
};

} // namespace velmora
