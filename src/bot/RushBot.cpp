#include "bot/RushBot.hpp"

#include <cmath>
#include <limits>

#include "bot/GreedyBot.hpp"
#include "bot/OrderPlan.hpp"

namespace velmora {

size_t RushBot::nearestForeign(const BattleView& view, size_t source) {
    const StagePoint& from = view.harbors[source].place;
    size_t best = source;
    double nearest = std::numeric_limits<double>::max();
    for (size_t i = 0; i < view.harbors.size(); ++i) {
        const HarborView& h = view.harbors[i];
        if (h.side == 1) continue;
        if (double d = std::hypot(h.place.x - from.x, h.place.y - from.y); d < nearest) {
            nearest = d;
            best = i;
        }
    }
    return best;
}

std::vector<StagePoint> RushBot::decide(const BattleView& view) {
    if (!view.inBattle || view.over || view.harbors.empty()) return {};
    if (view.guideShown) return {GreedyBot::followGuide(view)};
    // A tile left lit (by the guide) is let go: this player casts nothing.
    if (view.chosenSpell >= 0) return {view.spellTiles[static_cast<size_t>(view.chosenSpell)]};
    if (view.nowMs < nextRoundMs_) return {};
    nextRoundMs_ = view.nowMs + ROUND_MS;
    std::vector<StagePoint> clicks;
    bool selection = false;
    for (const auto& h : view.harbors) selection = selection || h.selected;
    for (size_t s = 0; s < view.harbors.size(); ++s) {
        const HarborView& from = view.harbors[s];
        if (from.side != 1 || from.friends == 0) continue;
        const size_t target = nearestForeign(view, s);
        if (target == s) break; // nothing left to take
        // One source at a time: a click on the ground lets go of the one before.
        if (selection) clicks.push_back(OrderPlan::ground(view));
        clicks.push_back(from.picture.centre());
        clicks.push_back(view.harbors[target].picture.centre());
        selection = true;
    }
    return clicks;
}

} // namespace velmora
