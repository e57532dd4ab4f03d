#include "platform/render/VectorCache.hpp"

#include <algorithm>
#include <bit>
#include <cairo.h>
#include <cmath>

#include "platform/display/DisplayObject.hpp"
#include "platform/render/PixelOps.hpp"

namespace platform {

namespace {

uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

// A copy of the `area` of `s` (which it replaces and frees) when that is smaller.
cairo_surface_t* cropTo(cairo_surface_t* s, const PixelRect& area) {
    if (area.w == cairo_image_surface_get_width(s) && area.h == cairo_image_surface_get_height(s)) return s;
    cairo_surface_t* crop = PixelOps::createArgb(area.w, area.h);
    if (!crop) return s;
    cairo_t* c = cairo_create(crop);
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(c, s, -area.x, -area.y);
    cairo_paint(c);
    cairo_destroy(c);
    cairo_surface_destroy(s);
    return crop;
}

} // namespace

void VectorCache::SurfaceFree::operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }

size_t VectorCache::KeyHash::operator()(const Key& k) const {
    uint64_t h = k.drawing;
    // + 0.0 makes -0.0 hash as 0.0, which it equals.
    for (double v : {k.xx, k.yx, k.xy, k.yy}) h = mix(h, std::bit_cast<uint64_t>(v + 0.0));
    return static_cast<size_t>(mix(h, (uint64_t(uint32_t(k.phaseX)) << 32) | uint32_t(k.phaseY)));
}

VectorCache::VectorCache(size_t maxBytes) : maxBytes_(maxBytes) {}
VectorCache::~VectorCache() = default;

VectorCache::Placement VectorCache::find(const VectorContent& content, const Matrix& m) {
    constexpr double far = 1 << 24; // nowhere near the target; also keeps the int maths safe
    if (!(std::abs(m.tx) < far && std::abs(m.ty) < far)) return {};
    uint64_t drawing = 0;
    for (int i = 0; i < content.count; ++i) drawing = mix(drawing, content.layers[i]->drawingHash());

    // The whole pixel the origin falls in, and where within it, to the nearest phase step.
    int x = static_cast<int>(std::floor(m.tx)), y = static_cast<int>(std::floor(m.ty));
    int phaseX = static_cast<int>(std::lround((m.tx - x) * kPhases));
    int phaseY = static_cast<int>(std::lround((m.ty - y) * kPhases));
    if (phaseX == kPhases) { phaseX = 0; ++x; }
    if (phaseY == kPhases) { phaseY = 0; ++y; }
    const Key key{drawing, m.a, m.b, m.c, m.d, phaseX, phaseY};

    auto it = entries_.find(key);
    if (it == entries_.end()) { // first sight: noted, and drawn directly
        remember(content, key);
        return {};
    }
    Entry& e = it->second;
    // Equal hashes of different drawings: this one is drawn directly, the kept one stays.
    if (!sameDrawing(e, content)) return {};
    if (e.lastUsed != frame_) {
        e.lastUsed = frame_;
        byAge_.splice(byAge_.begin(), byAge_, e.age);
    }
    if (!e.made && !make(e, content, key)) return {};
    ++reuses_;
    return {&e.raster, x, y};
}

void VectorCache::remember(const VectorContent& content, const Key& key) {
    Rectangle bounds;
    for (int i = 0; i < content.count; ++i) bounds = bounds.unite(content.layers[i]->bounds());
    if (bounds.isEmpty()) return;
    const Matrix placed{key.xx, key.yx, key.xy, key.yy, double(key.phaseX) / kPhases, double(key.phaseY) / kPhases};
    // A pixel more all round: pixel-hinted lines move their anchors by up to half a pixel.
    const PixelRect region = PixelRect::covering(placed.transformRect(bounds)).expanded(1);
    if (region.empty() || region.w > kMaxSide || region.h > kMaxSide || int64_t(region.w) * region.h > kMaxArea)
        return; // always drawn directly
    Entry& e = entries_[key];
    for (int i = 0; i < content.count; ++i) e.drawing.push_back(content.layers[i]->drawing());
    e.raster.region = region;
    e.lastUsed = frame_;
    e.age = byAge_.insert(byAge_.begin(), key);
}

bool VectorCache::sameDrawing(const Entry& e, const VectorContent& content) {
    if (static_cast<int>(e.drawing.size()) != content.count) return false;
    for (int i = 0; i < content.count; ++i)
        if (!content.layers[i]->shareDrawing(e.drawing[i])) return false;
    return true;
}

bool VectorCache::make(Entry& e, const VectorContent& content, const Key& key) {
    const PixelRect r = e.raster.region;
    cairo_surface_t* s = PixelOps::createArgb(r.w, r.h);
    if (!s) return false;
    cairo_t* c = cairo_create(s);
    const cairo_matrix_t m{key.xx,
                           key.yx,
                           key.xy,
                           key.yy,
                           double(key.phaseX) / kPhases - r.x,
                           double(key.phaseY) / kPhases - r.y};
    cairo_set_matrix(c, &m);
    for (int i = 0; i < content.count; ++i) content.layers[i]->replay(c);
    cairo_destroy(c);
    ++rebuilds_;
    e.made = true;
    const PixelRect painted = PixelOps::paintedArea(s);
    if (painted.empty()) { // an invisible fill (a hit area, say): nothing to copy, ever
        cairo_surface_destroy(s);
        return true;
    }
    // Only what has paint is kept and copied: the bounds hold some room for strokes and hinting.
    s = cropTo(s, painted);
    e.raster.region = {r.x + painted.x, r.y + painted.y, painted.w, painted.h};
    e.surface.reset(s);
    e.raster.surface = s;
    e.bytes = size_t(cairo_image_surface_get_stride(s)) * e.raster.region.h;
    bytes_ += e.bytes;
    return true;
}

void VectorCache::drop(std::unordered_map<Key, Entry, KeyHash>::iterator it) {
    bytes_ -= it->second.bytes;
    byAge_.erase(it->second.age);
    entries_.erase(it);
}

void VectorCache::endFrame() {
    ++frame_;
    // Unused for a while: gone, whatever the memory. The oldest are at the back.
    while (!byAge_.empty()) {
        const auto oldest = entries_.find(byAge_.back());
        if (oldest->second.lastUsed + kKeepUnusedFrames >= frame_) break;
        drop(oldest);
    }
    if (bytes_ > maxBytes_) dropOverBudget();
}

void VectorCache::dropOverBudget() {
    // The least recently used go first; among those last used on the same frame, the order of
    // their keys decides, not the order in which that frame asked for them. A partial redraw
    // asks for what it draws anew before what it leaves as it was, a full redraw asks in drawing
    // order, and both must keep the same rasters: content whose raster went is drawn exactly
    // the next time, a fraction of a pixel from where its raster would put it. Only rasters
    // that take memory go for it; content seen once, or with nothing visible, goes with age.
    using Iter = std::unordered_map<Key, Entry, KeyHash>::iterator;
    std::vector<Iter> heavy;
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.bytes > 0) heavy.push_back(it);
    std::sort(heavy.begin(), heavy.end(), [](Iter a, Iter b) {
        if (a->second.lastUsed != b->second.lastUsed) return a->second.lastUsed < b->second.lastUsed;
        return a->first.order() < b->first.order();
    });
    for (Iter it : heavy) {
        if (bytes_ <= maxBytes_) break;
        drop(it); // leaves the other iterators valid
    }
}

VectorCache::Key::Order VectorCache::Key::order() const {
    // Bit patterns give a total order even to NaNs; + 0.0 makes -0.0 sort as 0.0, which it equals.
    const auto bits = [](double v) { return std::bit_cast<uint64_t>(v + 0.0); };
    return {drawing, bits(xx), bits(yx), bits(xy), bits(yy), phaseX, phaseY};
}

} // namespace platform
