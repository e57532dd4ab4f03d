#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace velmora {

// How much of a harbor's soldiers one of the player's orders sends: a quarter, half (the
// game's own rule, and the default), three quarters, or all of them. Each share but "all"
// keeps a limit in proportion to half's limit of 10 (5, 10, 15), so a smaller share never sends
// more than a larger one and one order never strips a big garrison by accident; "all" is the
// player asking for exactly that, so it has none.
class OrderShare {
public:
    enum class Part { Quarter, Half, ThreeQuarters, All };
    static constexpr std::array<Part, 4> PARTS = {Part::Quarter, Part::Half, Part::ThreeQuarters, Part::All};
    static constexpr Part DEFAULT = Part::Half;

    // The soldiers an order takes out of `garrison`: the share of it rounded up, within the limit.
    static size_t soldiersOf(Part part, size_t garrison);
    // The next larger and smaller share, stopping at the ends.
    static Part larger(Part part);
    static Part smaller(Part part);
    // 0..3 in the order above, and back (nothing for any other number).
    static int indexOf(Part part);
    static std::optional<Part> atIndex(int index);
    // "1/4", "1/2", "3/4", "all": how dumps and logs name a share.
    static std::string name(Part part);
};

} // namespace velmora
