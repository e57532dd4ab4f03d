#pragma once
#include <memory>
#include <string>

#include "res/sound/SoundBank.hpp"

namespace platform {
class ClassSpace;
}

namespace velmora::res {

// Puts every sound of the built-in library into a class space under its linkage name
// ("velmora.ui.system.Sound" followed by its number). Each factory gives a new platform::Sound
// over the bank's shared samples.
class SoundLibrary {
public:
    static constexpr const char* PREFIX = "velmora.ui.system.Sound";

    static std::string className(int id);
    static void registerInto(platform::ClassSpace& space, std::shared_ptr<SoundBank> bank);
    // The bank behind registerSounds: one for the whole program, so each sound is made once
    // (a music piece once while it is held) however many spaces it is registered in.
    static const std::shared_ptr<SoundBank>& programBank();
};

} // namespace velmora::res
