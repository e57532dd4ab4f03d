/*
 * Entries are keyed by object address and stamped with the current frame, so that endFrame can
 * drop the idle ones.
 */
#include "platform/render/FilterCache.hpp"

#include <cairo.h>

#include "platform/display/DisplayObject.hpp"

namespace platform {

void FilterCache::SurfaceFree::operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }

FilterCache::Entry& FilterCache::slot(const DisplayObject& obj) {
    Entry& e = entries_[&obj];
    if (e.life.expired()) e = Entry{obj.lifeToken(), {}, {}, nullptr, 0};
    e.lastUsed = frame_;
    return e;
}

void FilterCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 10 is kept while frame_ is at most 70.
        const bool stale = it->second.life.expired() || it->second.lastUsed + kKeepUnusedFrames < frame_;
        it = stale ? entries_.erase(it) : std::next(it);
    }
}

} // namespace platform
