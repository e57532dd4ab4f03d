#pragma once

namespace velmora {

// Adds the screens' sections to the headless dump: "screens" (each screen's isShow), "profile"
// (the current slot), "levels" (every level record's progress), "warBar" (the clock, the level
// number and the spell counts) and "tutorial" (the guide and its shown step). Called once by
// the start-up.
void registerScreenDumps();

} // namespace velmora
