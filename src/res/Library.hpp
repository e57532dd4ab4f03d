#pragma once

namespace platform {
class ClassSpace;
}

namespace velmora::res {

// Registers every art and sound symbol of the built-in library by its full linkage name.
void registerLibrary(platform::ClassSpace& space);

// The two halves (art/ and sound/).
void registerArt(platform::ClassSpace& space);
void registerSounds(platform::ClassSpace& space);

} // namespace velmora::res
