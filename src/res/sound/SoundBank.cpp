#include "res/sound/SoundBank.hpp"

#include "res/sound/SoundCatalogue.hpp"

namespace velmora::res {

std::shared_ptr<const platform::PcmData> SoundBank::pcm(int id) {
    auto cached = cache_.find(id);
    if (cached != cache_.end()) return cached->second;
    if (!SoundCatalogue::has(id)) return nullptr;
    auto made = std::make_shared<const platform::PcmData>(SoundCatalogue::synthesise(id));
    cache_.emplace(id, made);
    return made;
}

} // namespace velmora::res
