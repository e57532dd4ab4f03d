#pragma once

namespace velmora {

// Points the battle's and the player record's hooks at the screens' layer: level records and
// the player record save into the current profile slot, and the harbors ask the war bar
// whether a spell is chosen; a save the store refuses shows the save notice. Also opens the
// profile store under its name. Called once by the
// start-up, before the first screen is shown.
void registerScreenLinks();

} // namespace velmora
