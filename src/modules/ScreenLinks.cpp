#include "modules/ScreenLinks.hpp"

#include "modules/core/player/PlayerData.hpp"
#include "modules/core/player/ProfileData.hpp"
#include "modules/core/scenario/BattleLinks.hpp"
#include "modules/warBar/WarBar.hpp"

namespace velmora {

namespace {
bool saveIntoCurrentSlot(const std::string& key, const nlohmann::json& value) {
    return ProfileData::ins().saveProfile(key, value);
}
} // namespace

void registerScreenLinks() {
    ProfileData::ins(); // names the store
    BattleLinks::profileSaver = saveIntoCurrentSlot;
    PlayerData::setProfileSaver(saveIntoCurrentSlot);
    BattleLinks::spellArmedReader = [] {
        return WarBar::exists() && WarBar::ins().spellTile && WarBar::ins().spellTile->armed();
    };
}

} // namespace velmora
