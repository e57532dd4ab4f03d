/*
 * Keeps an off-screen copy per object between frames. Callers refill the entry slot hands out;
 * endFrame drops stale entries, recounts the bytes and evicts by age when over budget.
 */
#include "platform/render/FilterCache.hpp"

#include <cairo.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/display/DisplayObject.hpp"

namespace platform {

void FilterCache::SurfaceFree::operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }

FilterCache::Entry& FilterCache::slot(const DisplayObject& obj) {
    Entry& e = entries_[&obj];
    // A newly inserted entry's empty weak pointer also counts as expired, so this covers new
    // objects too.
    if (e.life.expired()) e = Entry{obj.lifeToken(), {}, {}, nullptr, 0};
    e.lastUsed = frame_;
    return e;
}

namespace {

size_t bytesOf(const FilterCache::Entry& e) {
    cairo_surface_t* s = e.surface.get();
    return s ? size_t(cairo_image_surface_get_stride(s)) * size_t(cairo_image_surface_get_height(s)) : 0;
}

} // namespace

void FilterCache::endFrame() {
    bytes_ = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Last used in frame 0, an entry survives the end of frame 59 (60 < 60 fails) and goes at
        // frame 60's.
        const bool stale = it->second.life.expired() || it->second.lastUsed + kKeepUnusedFrames < frame_ + 1;
        if (!stale) bytes_ += bytesOf(it->second);
        it = stale ? entries_.erase(it) : std::next(it);
    }
    // Must precede the increment: eviction spares entries whose lastUsed equals frame_, so the
    // total may stay over budget.
    if (bytes_ > maxBytes_) dropOverBudget();
    ++frame_;
}

void FilterCache::dropOverBudget() {
    // Oldest first; the copies of the frame just drawn stay, as the next frame will want them.
    std::vector<std::pair<uint64_t, const DisplayObject*>> byAge;
    for (const auto& [obj, e] : entries_)
        if (e.lastUsed < frame_ && e.surface) byAge.emplace_back(e.lastUsed, obj);
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [used, obj] : byAge) {
        if (bytes_ <= maxBytes_) break;
        auto it = entries_.find(obj);
        bytes_ -= bytesOf(it->second);
        entries_.erase(it);
    }
}

} // namespace platform
