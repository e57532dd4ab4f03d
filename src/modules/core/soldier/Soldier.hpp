#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "modules/core/harbor/view/HPBar.hpp"
#include "modules/core/primitive/Primitive.hpp"
#include "modules/core/soldier/data/SoldierVO.hpp"
#include "platform/events/Event.hpp"

namespace velmora {

class Harbor;

// The moving unit of a battle. A base breeds it; orders send it walking from harbor to harbor
// (or, from a player's gate, jumping); at a harbor it anchors and, on a frame-clock timer of its
// own, strikes one soldier of the other side standing there and heals its own side's harbor or
// wears a foreign one down until that harbor falls to its side. When its hit points run out it
// plays its death, leaves a death effect and goes back to the front of the soldier pool.
//
// Walking runs on animation ticks (so it stops while the ticker is paused); fighting runs on
// the frame clock and goes on during a pause.
class Soldier : public Primitive {
public:
    // The upgraded soldier type that the player's camps make.
    static constexpr int32_t UPGRADED_TYPE = 3;
    // Animation suffixes.
    static constexpr const char* STAND = "_0";
    static constexpr const char* RUN = "_1";
    static constexpr const char* ATTACK = "_2";
    static constexpr const char* DEATH = "_3";

    Soldier();

    // Standing at its harbor (arrived, or sent there through a gate).
    bool anchored = false;
    // The attack animation is playing.
    bool isFighting = false;
    SoldierVO soldierVO;
    std::shared_ptr<HPBar> hpBar;

    // The harbor it walks to or stands at. Setting it leaves the old harbor's lists and is
    // filed in the new one's (as anchored when `anchored` is already set).
    std::shared_ptr<Harbor> harbor() const { return harbor_.lock(); }
    void setHarbor(const std::shared_ptr<Harbor>& target);

    int32_t curHp() const { return curHp_; }
    // 0 or less empties the bar and kills the soldier.
    void setCurHp(int32_t value);

    // Born as soldier type `cfID` at (x, y); starts the fight timer. `times` is ignored.
    void revive(int32_t cfID, double x, double y, int32_t side, int32_t times = 1) override;
    // Walks to a point just below `target`. Nothing when not alive.
    void walkTo(const std::shared_ptr<Harbor>& target);
    // Jumps to `target` at once and stands there. Nothing when not alive.
    void transmitTo(const std::shared_ptr<Harbor>& target);
    // Death with its animation and effect. Nothing when not alive.
    void die() override;

    void stand();
    void run();
    void attack();
    // Mirrors the soldier to face the point (it never rotates).
    void faceTo(const Vector2D& point);

    // The soldier's update: the integration step without turning.
    void update() override;

    // Becomes the upgraded type with full hit points, with effect 4 and its sound.
    void upgradeAtCamp();

    // Playing its death: not alive, but still on the field until its animation ends.
    bool dying() const { return dying_; }
    // Alive, or still playing its death.
    bool inUse() const { return alive || dying_; }
    // The fight tick, as the frame clock runs it.
    void fightTick();

protected:
    void addEvent() override;
    void removeEvent() override;

private:
    // What both death paths share: leaves the harbor, the side list and the clock, and counts
    // as a loss or a kill. Returns the harbor left.
    std::shared_ptr<Harbor> leaveBattle();
    // Back to the pool: motion off, off the field, to the front of the soldier pool.
    void retire();
    // The end of the death animation.
    void finishDying();
    // The teardown's DIE: leave at once, without animation, sound or effect.
    void onDie(platform::Event& event);
    void walking(const Params& args);
    void onSwing();
    // Shows the count of the harbor's own side's standing soldiers when this soldier is of
    // the harbor's side.
    void refreshCount(Harbor& h) const;
    // Arrival rules at a player's harbor: a gate gives the wormhole flag, a camp upgrades.
    void takeHarborGifts(Harbor& h, bool upgradeAnyType);
    std::string clipName(const char* suffix) const;
    std::shared_ptr<Vector2D> spotAt(const Harbor& h) const;

    std::weak_ptr<Harbor> harbor_;
    int32_t curHp_ = 0;
    bool dying_ = false;
};

} // namespace velmora
