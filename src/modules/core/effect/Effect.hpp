#pragma once
#include <cstdint>

#include "modules/core/effect/data/EffectVO.hpp"
#include "modules/core/primitive/Primitive.hpp"
#include "platform/events/Event.hpp"

namespace velmora {

// A pooled one-shot animation (a death puff, a hit spark, an upgrade or gate burst): revived at
// a point, it plays its clip once and, in the tick that shows the last frame, goes back to the
// front of the effect pool. The battle's teardown (DIE of EffectEvent) retires every effect
// still playing.
class Effect : public Primitive {
public:
    Effect();

    EffectVO effectVO;

    // The base revive, then the record and the clip of effect `cfID`, played once. `times` is
    // ignored. An id without a clip plays nothing and the effect stays until the teardown.
    void revive(int32_t cfID, double x, double y, int32_t side, int32_t times = 1) override;
    // The base die, side 0, back to the front of the pool. Nothing when not alive.
    void die() override;

protected:
    void addEvent() override;
    void removeEvent() override;

private:
    void onDie(platform::Event& event);
};

} // namespace velmora
