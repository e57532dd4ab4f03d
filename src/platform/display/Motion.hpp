#pragma once
#include <cstddef>
#include <vector>

namespace platform {

class DisplayObject;

// Smooth motion between ticks. The game moves things on its fixed ticks; a window that shows
// more pictures than there are ticks draws each moving thing (an object that takes part, see
// DisplayObject::setInterpolated) where it stands that far between where it stood at the end of
// the tick before and where it stands now. A move that is no motion (taken from a pool, thrown
// through a gate, just shown) is marked by the game (DisplayObject::markJump) and drawn where
// it is. Rules, hit tests and dumps know only the ticks' positions.
//
// The fraction is 1 unless a window sets it, so that every picture drawn anywhere else (headless,
// in tests) shows the ticks' positions exactly.
class Motion {
public:
    // How far between the last two ticks pictures are drawn now, 0 to 1.
    static double fraction() { return fraction_; }
    static void setFraction(double f);
    // Called by the host before each tick: where things stand now is where that tick starts from.
    static void beginTick();
    // Whether a picture at another fraction would show anything in another place.
    static bool moving();
    static size_t taking() { return objects().size(); }

private:
    friend class DisplayObject;
    static std::vector<DisplayObject*>& objects();
    static void add(DisplayObject* o);
    static void remove(DisplayObject* o);
    static double fraction_;
};

} // namespace platform
