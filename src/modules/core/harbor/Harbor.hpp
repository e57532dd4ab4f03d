#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/movieclip/SMovieClip.hpp"
#include "modules/core/harbor/data/HarborVO.hpp"
#include "modules/core/harbor/view/HPBar.hpp"
#include "modules/core/harbor/view/Quantity.hpp"
#include "modules/core/primitive/view/IPrimitive.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/filters/GlowFilter.hpp"
#include "tools/bubble/Bubble.hpp"

namespace velmora {

class Soldier;

// A building on the battlefield: the common part of bases, camps, cannons and gates. It holds
// its runtime record, its health, the soldiers that belong to it (standing there or walking
// there), a flag that shows the owner, a health bar, a count of the owner's standing soldiers,
// a speech bubble that pops up now and then, and a glow under the pointer. It takes the
// player's clicks that select it as the source of orders or make it the target of one.
//
// Harbors are built per battle by the battle controller (a kind's constructor runs the
// harbor's initialisation), shown, and destroyed on REMOVE of HarborEvent at the battle's end.
class Harbor : public SMovieClip, public IPrimitive {
public:
    static inline const std::string FLAG_PREFIX = "velmora.modules.flag.res.Flag";

    explicit Harbor(std::shared_ptr<HarborVO> record);

    int32_t id;
    std::shared_ptr<HarborVO> harborVO;
    // Current health; full health is harborVO->hp.
    int32_t curHp = 0;
    std::shared_ptr<SMovieClip> flag;
    std::shared_ptr<HPBar> hpBar;
    std::shared_ptr<Bubble> bubble;
    std::shared_ptr<Quantity> quantity;
    // Side-1 soldiers whose harbor this is, and those of them standing here when they last
    // registered; the same for side -1.
    std::vector<std::shared_ptr<Soldier>> friends;
    std::vector<std::shared_ptr<Soldier>> anchoredFriends;
    std::vector<std::shared_ptr<Soldier>> enemeies;
    std::vector<std::shared_ptr<Soldier>> anchoredEnemeies;

    // What kind of building this is ("base", "camp", "gate", "cannon"; "harbor" for none).
    virtual const char* kind() const { return "harbor"; }

    // Puts the harbor on the field and starts it; also restarts it after a capture.
    virtual void show();
    // Stops it and takes it off the field.
    virtual void hide();
    // hide(), then lets go of its parts and soldiers and leaves the ticker and the display.
    void destroy() override;

    void addSoldier(const std::shared_ptr<Soldier>& soldier);
    void removeSoldier(const Soldier* soldier);
    // friends followed by enemeies.
    std::vector<std::shared_ptr<Soldier>> total() const;
    int numFriends() const { return static_cast<int>(friends.size()); }
    int numFriendsAnchored() const { return static_cast<int>(anchoredFriends.size()); }
    int numEnemeies() const { return static_cast<int>(enemeies.size()); }
    int numEnemeiesAnchored() const { return static_cast<int>(anchoredEnemeies.size()); }
    int numTotal() const { return numFriends() + numEnemeies(); }

    int32_t side() const { return harborVO->side; }
    // Stores the side; the player's side also refreshes the gate flags and camp upgrades of the
    // soldiers standing here. Sets the flag and the count.
    void setSide(int32_t value);

    // Pops the bubble up with a random line, where it covers no harbor's count or health bar
    // (it stays away this time when there is no such place), and never while a screen stands
    // over the battle.
    void showBubble();
    // Where this harbor's count and health bar stand on the field (the count's whole box).
    std::vector<platform::Rectangle> readouts() const;
    // A soldier of the wrong side in either list dies (the first one of each).
    void clearSpy();

    // The glow that the harbor shows now (none, blue, red or white).
    const platform::FilterList& glow() const;
    void setGlow(const std::shared_ptr<platform::GlowFilter>& g);
    void removeGlow();
    // The glow of a source of the player's orders, and whether it shows now.
    void showSelected() { setGlow(blueGlow); }
    bool showsSelected() const;

    // Pointer handlers (the pointer's events reach them through the harbor's listeners).
    virtual void readyForAlliance(platform::MouseEvent& event);
    void showAttackCursor(platform::MouseEvent& event);
    void hideAttackCursor(platform::MouseEvent& event);
    void showTip(platform::MouseEvent& event);

    // --- IPrimitive, on the node itself ---
    double x() const override { return SMovieClip::x(); }
    void setX(double v) override { SMovieClip::setX(v); }
    double y() const override { return SMovieClip::y(); }
    void setY(double v) override { SMovieClip::setY(v); }
    double rotation() const override { return SMovieClip::rotation(); }
    void setRotation(double degrees) override { SMovieClip::setRotation(degrees); }
    const std::shared_ptr<Vector2D>& position() const override { return SMovieClip::position(); }
    void setPosition(std::shared_ptr<Vector2D> p) override { SMovieClip::setPosition(std::move(p)); }
    const std::shared_ptr<Vector2D>& velocity() const override { return SMovieClip::velocity(); }
    void setVelocity(std::shared_ptr<Vector2D> v) override { SMovieClip::setVelocity(std::move(v)); }
    const std::shared_ptr<Vector2D>& radius() const override { return SMovieClip::radius(); }
    void setRadius(std::shared_ptr<Vector2D> r) override { SMovieClip::setRadius(std::move(r)); }

    // Where the harbor takes the pointer: only where something of it is drawn, i.e. its
    // building, its flag, its health bar and its count while the count shows a number. The
    // text box around the number does not count, so a neighbour's empty count box never
    // catches a click meant for the harbor beside it.
    bool hitsGeometry(double lx, double ly) const override;

    // The period of the bubble drawn at the last show(), in ms.
    int bubblePeriod() const { return bubblePeriod_; }

protected:
    // Start and stop listening (addEvent first stops); kinds add their own timers.
    virtual void addEvent();
    virtual void removeEvent();

    std::shared_ptr<platform::GlowFilter> redGlow;
    std::shared_ptr<platform::GlowFilter> blueGlow;
    std::shared_ptr<platform::GlowFilter> whiteGlow;

private:
    // The harbor's own initialisation: glows, bubble, flag, health bar and count.
    void init();
    void onRemove(platform::Event& event);
    void playFlag(int which);
    // The first clear place for the bubble's anchor, if there is one.
    std::optional<Vector2D> bubbleSpot() const;

    int bubblePeriod_ = 0;
};

} // namespace velmora
