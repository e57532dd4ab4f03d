/*
 * Writes the battle's cast counts into the shared spell records, then lets the items show them,
 * and turns a second choice of the same tile into unchoosing it.
 */
#include "modules/warBar/SpellTile.hpp"

#include "modules/BattleLink.hpp"
#include "modules/core/scenario/data/ScenarioVO.hpp"
#include "modules/core/spell/data/SpellVO.hpp"

namespace velmora {

namespace {
// With allowances {3, 2} and hardness 1, position 0 gets 4 casts and position 2, past the end,
// gets 1.
int32_t castsOf(const ScenarioVO* level, size_t position) {
    if (!level) return 0;
    const int32_t granted = position < level->spellCounts.size() ? level->spellCounts[position] : 0;
    return granted + level->hardness;
}
} // namespace

void SpellTile::draw() {
    const auto level = BattleLink::scenarioVO();
    const auto& data = dataProvider();
    const auto& items = itemList();
    for (size_t k = 0; k < items.size() && k < data.size(); ++k) {
        if (const auto* spell = std::any_cast<std::shared_ptr<SpellVO>>(&data[k]); spell && *spell)
            (*spell)->counts = castsOf(level.get(), k);
        items[k]->setItemData(data[k]);
    }
    Tile::draw(); // hands every item its record again, now with its count
}

void SpellTile::setCurrentItem(const std::shared_ptr<TileItem>& item) {
    // Read before the base call, which selects the item and would hide whether it was chosen
    // already.
    const bool wasChosen = item && item->selected();
    Tile::setCurrentItem(item); // deselects the one before and selects this one
    if (item) item->setSelected(!wasChosen);
}

} // namespace velmora
