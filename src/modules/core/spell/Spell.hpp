#pragma once
#include <cstdint>
#include <string>

#include "modules/core/primitive/Primitive.hpp"
#include "modules/core/spell/data/SpellVO.hpp"
#include "platform/events/Event.hpp"
#include "utils/Vector2D.hpp"

namespace velmora {

// A spell object: a pooled steering agent that the war bar casts. A released spell stays where
// it was cast for its duration and, once a second, hurts the opponent's soldiers listed by the
// battle's quadtree around its point; a shot spell falls from above the field onto a point and
// hurts the opponent's soldiers there once, leaving a hit effect. Spells hurt only side -1.
//
// A spell taken from the pool is brought to life with revive() and, when it dies, goes back to
// the front of the pool once, taking both of its frame-clock callbacks with it, so nothing of
// an earlier life can cut a later one short. DIE of BallEvent (the battle's teardown) ends every
// live spell.
class Spell : public Primitive {
public:
    static inline const std::string PREFIX = "velmora.modules.spell.res.Spell";
    // Time between two damage ticks of a released spell.
    static constexpr double TICK_MS = 1000;
    // Side of the square a released spell hurts around its point, and a shot spell where it lands.
    static constexpr double WORK_SIDE = 20;
    static constexpr double LAND_SIDE = 40;
    // A shot spell lands once it is this close to its point.
    static constexpr double LAND_DISTANCE = 20;
    static constexpr double SHOT_SPEED = 30;

    Spell();

    SpellVO spellVO;

    // The agent's revive, then the record and the animation of spell `cfID`, played `times`
    // passes (the war bar passes the largest int, so it loops for the spell's whole life).
    void revive(int32_t cfID, double x, double y, int32_t side, int32_t times = 1) override;
    // Starts the damage tick every second at `point` and the end after the spell's duration.
    void release(const Vector2D& point);
    // Flies to `target`, where it lands. Nothing when the spell is not alive.
    void shoot(const Vector2D& target);
    // Back to the front of the spell pool; both clock callbacks go. Nothing when not alive.
    void die() override;

    // The damage tick of a released spell, as the frame clock runs it (parameter: the point).
    void working(const Params& args);

protected:
    void addEvent() override;
    void removeEvent() override;

private:
    // The flight step of a shot spell (parameter: the target point).
    void shooting(const Params& args);
    void dieing(platform::Event& event);
    // Takes `attack` from every living soldier of side -1 the quadtree lists for the square.
    void hurtAround(const Vector2D& centre, double side) const;
};

} // namespace velmora
