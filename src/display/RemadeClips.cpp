/*
 * Serves clips from a list that owns them but holds their makers weakly, so once a maker's last
 * owner goes, the next request drops its clip.
 */
#include "display/RemadeClips.hpp"

#include <algorithm>

#include "platform/display/MovieClip.hpp"

namespace velmora {

std::shared_ptr<platform::MovieClip> RemadeClips::clip(const std::shared_ptr<const Maker>& maker) {
    forgetOrphans();
    if (!maker || !*maker) return nullptr;
    // Makers match by pointer: equal functions held separately get separate clips.
    auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.maker.lock() == maker; });
    if (found != kept_.end()) {
        kept_.splice(kept_.begin(), kept_, found);
        return kept_.front().clip;
    }
    std::shared_ptr<platform::MovieClip> made = (*maker)();
    // At capacity 0 nothing is kept, so each call makes a new clip.
    if (!made || capacity_ == 0) return made;
    kept_.push_front(Kept{maker, made});
    while (kept_.size() > capacity_) kept_.pop_back();
    return made;
}

// A clip whose frames are all gone can never be asked for again.
void RemadeClips::forgetOrphans() {
    kept_.remove_if([](const Kept& k) { return k.maker.expired(); });
}

RemadeClips& RemadeClips::shared() {
    static RemadeClips clips(kSharedCapacity);
    return clips;
}

} // namespace velmora
