#pragma once
#include <memory>
#include <vector>

namespace velmora {

class Harbor;

// The player's sources of orders: the registry's `friendAliance`, each shown with its
// selection glow. A harbor can be a source while soldiers of the player belong to it.
class PlayerSelection {
public:
    PlayerSelection() = delete;

    static bool contains(const Harbor* harbor);
    static bool selectable(const Harbor& harbor);
    // Adds the harbor (with its glow) unless it is in already.
    static void add(const std::shared_ptr<Harbor>& harbor);
    // Takes it out, with its glow.
    static void remove(const Harbor* harbor);
    // The selection becomes `harbors`, in their order: those dropped lose their glow.
    static void replace(const std::vector<std::shared_ptr<Harbor>>& harbors);
    // The player's own harbors (side 1) that have soldiers of the player, in the field's order.
    static std::vector<std::shared_ptr<Harbor>> ownWithSoldiers();
    // The player's order on `target` from every source but itself, drawn as one line from
    // each of them; the sources stay selected.
    static void orderOn(const std::shared_ptr<Harbor>& target);
};

} // namespace velmora
