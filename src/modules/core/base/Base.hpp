#pragma once
#include <memory>
#include <string>

#include "modules/core/base/data/BaseVO.hpp"
#include "modules/core/harbor/Harbor.hpp"

namespace velmora {

class Soldier;

// A base: breeds soldiers for its owner while above half health, up to the owner's cap, and
// adds its record's maxNum to that cap. Each birth opens the door (the soldier waits hidden
// behind it), lets the soldier out to stand just below the base, and closes the door again.
class Base : public Harbor {
public:
    static constexpr const char* IDLE = "_0";
    static constexpr const char* DOOR_OPENING = "_1";
    static constexpr const char* DOOR_CLOSING = "_2";

    // The record's hp is scaled by its `scale` once, here: the base's full health.
    explicit Base(std::shared_ptr<BaseVO> record);

    const char* kind() const override { return "base"; }
    BaseVO& baseVO() const { return *baseVO_; }

    // The harbor's show, then the caps recounted, the idle art and the offsets of the type.
    void show() override;
    // Lets out the soldier still behind the door, then the harbor's hide.
    void hide() override;

    void readyForAlliance(platform::MouseEvent& event) override;

    // Caches the art of base type `type`: the idle picture, then the door's frames, which are
    // that picture with the door changed and are drawn anew over it at a screen's scale.
    static void cacheArt(int type);

    // One breeding step, as the breeding timer runs it.
    void createSoldier();
    // The soldier waiting behind the door, if any.
    std::shared_ptr<Soldier> soldierBehindDoor() const;

protected:
    // The harbor's listeners, then the breeding timer (period: the record's interval less the
    // player's interval bonus, read now).
    void addEvent() override;
    void removeEvent() override;

private:
    void onDoorOpened();
    void onDoorClosed();
    // Shows the soldier behind the door and sends it to stand at the base.
    void letOut();
    void placeParts();
    std::string art(const char* suffix) const;
    static std::string artOf(int type, const char* suffix);

    std::shared_ptr<BaseVO> baseVO_;
    // The soldier behind the door and the life of it that was born here: a soldier that died
    // and was born again elsewhere is not this base's to let out.
    std::weak_ptr<Soldier> behindDoor_;
    unsigned behindDoorLife_ = 0;
};

} // namespace velmora
