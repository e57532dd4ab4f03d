#pragma once
#include <optional>
#include <vector>

#include "bot/BattleView.hpp"

namespace velmora {

// The clicks that carry out a player's intentions on the field: an order from one building to
// another, a spell cast at a point, dropping the selection. Works from the view alone.
class OrderPlan {
public:
    static constexpr int MAX_PER_CLICK = 10;
    static constexpr int MAX_CLICKS_PER_ORDER = 4;
    // Below this the war bar covers the field.
    static constexpr double FIELD_BOTTOM = 530;

    // Clicks that send at least `count` soldiers (as far as the source has them) from harbor
    // `source` to harbor `target`: drop another selection, select the source, click the target
    // once for every half sent.
    static std::vector<StagePoint> send(const BattleView& view, size_t source, size_t target, int count);
    // How many clicks on the target send at least `count` of `held` soldiers, each click sending
    // half of those left (rounded up, at most ten).
    static int clicksToSend(int held, int count);
    // A point of open ground: on the field and on no building.
    static StagePoint ground(const BattleView& view);
    // Whether a press there reaches the open field (a building would take it).
    static bool onOpenField(const BattleView& view, double x, double y);
    // Choose spell tile `tile`, then press the field at `at`.
    static std::vector<StagePoint> cast(const BattleView& view, int tile, StagePoint at);
};

} // namespace velmora
