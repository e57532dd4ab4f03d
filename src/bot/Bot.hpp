#pragma once
#include <string>
#include <vector>

#include "bot/BattleView.hpp"

namespace velmora {

// A built-in player. Given what the screen shows, it answers with the clicks it wants made, in
// order, at stage coordinates; the driver makes them at a person's pace and asks again when they
// are all done. A bot never touches the game: whatever it wins, a person can win the same way.
class Bot {
public:
    virtual ~Bot() = default;
    virtual std::string name() const = 0;
    // The next clicks to make; empty to wait and look again.
    virtual std::vector<StagePoint> decide(const BattleView& view) = 0;
    // A battle has just come up, at `nowMs`: nothing of an earlier one is remembered, so a
    // battle plays the same whatever was played before it.
    virtual void beginBattle(double nowMs) { (void)nowMs; }
};

} // namespace velmora
