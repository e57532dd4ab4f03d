/*
 * Keeps the player's order sources directly in ScenarioData's shared friendAliance list, with no
 * copy of its own, so other code that changes that list changes the selection too. add and remove
 * pair each list change with the harbor's glow, and replace builds on both. orderOn hands the
 * target to ScenarioData and draws a line from each other source.
 */
#include "modules/core/harbor/PlayerSelection.hpp"

#include <algorithm>

#include "modules/core/harbor/Harbor.hpp"
#include "modules/core/scenario/BattleLinks.hpp"
#include "modules/core/scenario/ScenarioData.hpp"

namespace velmora {

namespace {
// The order line's look, as the harbors have always drawn it.
constexpr double LINE_GAP = 5;
constexpr double LINE_DOT_RADIUS = 2;

std::vector<std::shared_ptr<Harbor>>& sources() { return ScenarioData::ins().friendAliance; }
} // namespace

bool PlayerSelection::contains(const Harbor* harbor) {
    const auto& list = sources();
    return std::any_of(list.begin(), list.end(), [harbor](const auto& h) { return h.get() == harbor; });
}

bool PlayerSelection::selectable(const Harbor& harbor) { return !harbor.friends.empty(); }

void PlayerSelection::add(const std::shared_ptr<Harbor>& harbor) {
    if (!harbor || contains(harbor.get())) return;
    harbor->showSelected();
    sources().push_back(harbor);
}

void PlayerSelection::remove(const Harbor* harbor) {
    auto& list = sources();
    auto it = std::find_if(list.begin(), list.end(), [harbor](const auto& h) { return h.get() == harbor; });
    if (it == list.end()) return;
    const auto kept = *it; // removing the glow must not be the harbor's last owner going
    list.erase(it);
    kept->removeGlow();
}

void PlayerSelection::replace(const std::vector<std::shared_ptr<Harbor>>& harbors) {
    // Copied because remove erases from the live list, which would break a loop running over it.
    const auto old = sources();
    for (const auto& h : old)
        if (std::find(harbors.begin(), harbors.end(), h) == harbors.end()) remove(h.get());
    for (const auto& h : harbors) add(h);
    // The given order, whatever was selected before.
    auto& list = sources();
    // add skips harbors already listed, so the order can be off here: with A, B selected and C, A
    // given, the list is now A, C, and the rebuild makes it C, A.
    list.clear();
    for (const auto& h : harbors)
        if (h && std::find(list.begin(), list.end(), h) == list.end()) list.push_back(h);
}

std::vector<std::shared_ptr<Harbor>> PlayerSelection::ownWithSoldiers() {
    std::vector<std::shared_ptr<Harbor>> out;
    for (const auto& h : ScenarioData::ins().harborStore)
        if (h && h->side() == 1 && selectable(*h)) out.push_back(h);
    return out;
}

void PlayerSelection::orderOn(const std::shared_ptr<Harbor>& target) {
    if (!target) return;
    std::vector<Vector2D> from;
    // These points serve the drawing and the check below; attackEnemies gets just the target. With
    // the target as sole source, nothing is ordered and the old line stays.
    for (const auto& h : sources())
        if (h && h != target) from.push_back(*h->position());
    if (from.empty()) return;
    ScenarioData::ins().attackEnemies(target);
    BattleLinks::drawDotLines(from, *target->position(), LINE_GAP, LINE_DOT_RADIUS);
}

} // namespace velmora
