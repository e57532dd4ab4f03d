#pragma once

namespace velmora {

// Adds the "sound" section to the headless dump: the sound manager's registry in order of
// starting (key, type "BG" or "EFFECT", loops left, channel volume), the top bar's effect and
// music volumes (null until the top bar exists) and the mixer's master volume. Called once by
// the start-up.
void registerSoundDump();

} // namespace velmora
