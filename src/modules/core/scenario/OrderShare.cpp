#include "modules/core/scenario/OrderShare.hpp"

#include <algorithm>

namespace velmora {

namespace {
struct Rule {
    int quarters; // the share, in quarters of the garrison
    size_t limit; // at most this many a harbor; 0 for no limit
    const char* name;
};

constexpr Rule RULES[] = {{1, 5, "1/4"}, {2, 10, "1/2"}, {3, 15, "3/4"}, {4, 0, "all"}};

const Rule& ruleOf(OrderShare::Part part) { return RULES[OrderShare::indexOf(part)]; }
} // namespace

size_t OrderShare::soldiersOf(Part part, size_t garrison) {
    const Rule& rule = ruleOf(part);
    // Whole numbers: the quarters' ceiling is exact where a product with 0.25 might not be.
    const size_t share = (garrison * static_cast<size_t>(rule.quarters) + 3) / 4;
    return rule.limit == 0 ? share : std::min(share, rule.limit);
}

OrderShare::Part OrderShare::larger(Part part) {
    return PARTS[static_cast<size_t>(std::min(indexOf(part) + 1, static_cast<int>(PARTS.size()) - 1))];
}

OrderShare::Part OrderShare::smaller(Part part) { return PARTS[static_cast<size_t>(std::max(indexOf(part) - 1, 0))]; }

int OrderShare::indexOf(Part part) { return static_cast<int>(part); }

std::optional<OrderShare::Part> OrderShare::atIndex(int index) {
    if (index < 0 || index >= static_cast<int>(PARTS.size())) return std::nullopt;
    return PARTS[static_cast<size_t>(index)];
}

std::string OrderShare::name(Part part) { return ruleOf(part).name; }

} // namespace velmora
