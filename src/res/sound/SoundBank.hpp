#pragma once
#include <map>
#include <memory>

#include "platform/sound/Sound.hpp"

namespace velmora::res {

// Synthesised sounds, each made the first time it is asked for and then shared by every Sound
// made from it. Registering the library therefore costs nothing; a sound costs its synthesis
// once, when first played. Used from the one game thread only.
class SoundBank {
public:
    // The samples of sound `id`, synthesised now if not yet made; null for an unknown number.
    std::shared_ptr<const platform::PcmData> pcm(int id);
    bool synthesised(int id) const { return cache_.count(id) > 0; }

private:
    std::map<int, std::shared_ptr<const platform::PcmData>> cache_;
};

} // namespace velmora::res
