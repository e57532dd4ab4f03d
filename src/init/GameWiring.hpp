#pragma once

namespace velmora {

// Connects the layers that may not call each other directly (the battle's hooks to the screens
// and the top bar, the level store to the document parser) and registers every dump section.
// Run once, before the start-up chain.
void wireGame();

} // namespace velmora
