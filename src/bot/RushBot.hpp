#pragma once
#include "bot/Bot.hpp"

namespace velmora {

// Trivial play: every few seconds each of its buildings that holds soldiers sends a share of
// them (one click: half, at most ten) to the nearest building that is not its own. It casts no
// spell, never defends and never waits to gather. What the levels must beat from the middle on.
class RushBot : public Bot {
public:
    static constexpr double ROUND_MS = 3000;

    std::string name() const override { return "rush"; }
    std::vector<StagePoint> decide(const BattleView& view) override;

    // The building nearest to `source` whose flag is not ours; the source itself when every
    // building is ours.
    static size_t nearestForeign(const BattleView& view, size_t source);

private:
    double nextRoundMs_ = 0;
};

} // namespace velmora
