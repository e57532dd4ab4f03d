/*
 * Sets a gate apart from other harbors by its art prefix and its health bar's place.
 */
#include "modules/core/gate/Gate.hpp"

#include "modules/core/res/ResData.hpp"

namespace velmora {

Gate::Gate(std::shared_ptr<GateVO> record) : Harbor(std::move(record)) { prefix = ResData::GATE_PREFIX; }

void Gate::show() {
    Harbor::show();
    hpBar->move(-20, -25);
}

} // namespace velmora
