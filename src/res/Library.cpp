/*
 * Hands one class space to the art, then the sounds.
 */
#include "res/Library.hpp"

namespace velmora::res {

void registerLibrary(platform::ClassSpace& space) {
    registerArt(space);
    registerSounds(space);
}

} // namespace velmora::res
