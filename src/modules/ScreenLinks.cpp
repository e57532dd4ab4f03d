#include "modules/ScreenLinks.hpp"

#include "guid/Guid.hpp"
#include "modules/core/player/PlayerData.hpp"
#include "modules/core/player/ProfileData.hpp"
#include "modules/core/scenario/BattleLinks.hpp"
#include "modules/help/Help.hpp"
#include "modules/pause/Pause.hpp"
#include "modules/result/Result.hpp"
#include "modules/warBar/WarBar.hpp"
#include "tools/tip/SaveNotice.hpp"

namespace velmora {

namespace {
template <class Screen>
bool shown() {
    return Screen::exists() && Screen::ins().isShow();
}

bool saveIntoCurrentSlot(const std::string& key, const nlohmann::json& value) {
    return ProfileData::ins().saveProfile(key, value);
}
} // namespace

void registerScreenLinks() {
    ProfileData::ins(); // names the store
    BattleLinks::profileSaver = saveIntoCurrentSlot;
    PlayerData::setProfileSaver(saveIntoCurrentSlot);
    // A refused write is told to the player in the game (the store has put the path and the
    // reason on stderr already).
    ProfileData::setFailureReporter([](const std::string& path, const std::string&) { SaveNotice::ins().tell(path); });
    BattleLinks::spellArmedReader = [] {
        return WarBar::exists() && WarBar::ins().spellTile && WarBar::ins().spellTile->armed();
    };
    BattleLinks::screenOverBattleReader = [] { return shown<Pause>() || shown<Help>() || shown<Result>(); };
    BattleLinks::guideRunningReader = [] { return Guid::exists() && Guid::ins().listening(); };
}

} // namespace velmora
