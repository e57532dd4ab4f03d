#include "res/Library.hpp"
#include "res/art/BattleScreensArt.hpp"
#include "res/art/BuildingArt.hpp"
#include "res/art/CursorArt.hpp"
#include "res/art/EffectArt.hpp"
#include "res/art/HarborPartsArt.hpp"
#include "res/art/HelpArt.hpp"
#include "res/art/MenuScreensArt.hpp"
#include "res/art/MissileArt.hpp"
#include "res/art/SceneryArt.hpp"
#include "res/art/SoldierArt.hpp"
#include "res/art/SpellArt.hpp"
#include "res/art/TutorialArt.hpp"

namespace velmora::res {

// Every art symbol the game looks up, family by family (the plain clip class belongs to the
// platform and is already known to every class space).
void registerArt(platform::ClassSpace& space) {
    MenuScreensArt::registerInto(space);
    BattleScreensArt::registerInto(space);
    SceneryArt::registerInto(space);
    HarborPartsArt::registerInto(space);
    BuildingArt::registerInto(space);
    SoldierArt::registerInto(space);
    SpellArt::registerInto(space);
    EffectArt::registerInto(space);
    MissileArt::registerInto(space);
    CursorArt::registerInto(space);
    TutorialArt::registerInto(space);
    HelpArt::registerInto(space);
}

} // namespace velmora::res
