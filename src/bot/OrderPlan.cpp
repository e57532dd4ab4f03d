#include "bot/OrderPlan.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

namespace {
// Keep a little away from a building's edge: its glow and flag stand out of the picture.
constexpr double EDGE_MARGIN = 6;
} // namespace

int OrderPlan::clicksToSend(int held, int count) {
    int clicks = 0;
    for (int sent = 0; sent < count && held > 0 && clicks < MAX_CLICKS_PER_ORDER; ++clicks) {
        int group = std::min(MAX_PER_CLICK, (held + 1) / 2);
        sent += group;
        held -= group;
    }
    return clicks;
}

std::vector<StagePoint> OrderPlan::send(const BattleView& view, size_t source, size_t target, int count) {
    std::vector<StagePoint> clicks;
    if (source >= view.harbors.size() || target >= view.harbors.size() || source == target) return clicks;
    const HarborView& from = view.harbors[source];
    const HarborView& to = view.harbors[target];
    int times = clicksToSend(from.friends, count);
    if (times == 0) return clicks;
    if (!from.selected) {
        // One source at a time: a click on the ground lets go of the old one.
        bool other = std::any_of(view.harbors.begin(), view.harbors.end(), [](const auto& h) { return h.selected; });
        if (other) clicks.push_back(ground(view));
        clicks.push_back(from.picture.centre());
    }
    for (int i = 0; i < times; ++i) clicks.push_back(to.picture.centre());
    return clicks;
}

bool OrderPlan::onOpenField(const BattleView& view, double x, double y) {
    if (x < 5 || x > 795 || y < 5 || y > FIELD_BOTTOM) return false;
    return std::none_of(view.harbors.begin(), view.harbors.end(),
                        [&](const auto& h) { return h.picture.contains(x, y, EDGE_MARGIN); });
}

StagePoint OrderPlan::ground(const BattleView& view) {
    // The spot of the field farthest from every building and soldier: there a click surely
    // lands on the ground, not on a health bar, a count or a soldier.
    StagePoint best{400, 20};
    double bestRoom = -1;
    for (double y = 40; y <= FIELD_BOTTOM - 20; y += 40) {
        for (double x = 40; x <= 760; x += 40) {
            if (!onOpenField(view, x, y)) continue;
            double room = std::numeric_limits<double>::max();
            for (const auto& h : view.harbors) {
                StagePoint c = h.picture.centre();
                room = std::min(room, std::hypot(c.x - x, c.y - y) - std::max(h.picture.width, h.picture.height) / 2);
            }
            for (const auto* spots : {&view.friendSpots, &view.enemySoldiers}) {
                for (const auto& s : *spots) room = std::min(room, std::hypot(s.x - x, s.y - y));
            }
            if (room > bestRoom) {
                bestRoom = room;
                best = {x, y};
            }
        }
    }
    return best;
}

std::vector<StagePoint> OrderPlan::cast(const BattleView& view, int tile, StagePoint at) {
    if (tile < 0 || tile >= static_cast<int>(view.spellTiles.size())) return {};
    return {view.spellTiles[static_cast<size_t>(tile)], at};
}

} // namespace velmora
