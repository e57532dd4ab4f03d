#include "res/Library.hpp"
#include "res/art/BattleScreensArt.hpp"
#include "res/art/MenuScreensArt.hpp"
#include "res/art/SceneryArt.hpp"
#include "res/art/SpellArt.hpp"

namespace velmora::res {

// Every art symbol the game looks up, family by family (the plain clip class belongs to the
// platform and is already known to every class space).
void registerArt(platform::ClassSpace& space) {
    MenuScreensArt::registerInto(space);
    BattleScreensArt::registerInto(space);
    SceneryArt::registerInto(space);
    SpellArt::registerInto(space);
}

} // namespace velmora::res
