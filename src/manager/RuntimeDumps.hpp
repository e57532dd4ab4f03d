#pragma once

namespace velmora {

// Adds the runtime's sections to the headless dump: "timeManager" (the frame clock's entries
// by type), "layers" (what each non-empty layer holds) and "ticker" (the animation ticker's
// registered nodes and pause flag). Called once by the start-up.
void registerRuntimeDumps();

} // namespace velmora
