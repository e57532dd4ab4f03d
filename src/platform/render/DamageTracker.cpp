#include "platform/render/DamageTracker.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/Stage.hpp"
#include "platform/filters/BitmapFilter.hpp"
#include "platform/render/VectorCache.hpp"

namespace platform {

namespace {

// Antialiased edges, smoothed bitmaps and hairlines reach a little past the bounds an object
// reports; so does a filtered copy, which is placed on whole pixels.
constexpr int kEdge = 2;
// An object not drawn for this many frames is forgotten (a pooled one comes back as new).
constexpr uint64_t kForgetAfter = 300;

// The painter skips objects whose transform to the target cairo cannot use.
bool usable(const Matrix& m) {
    const double det = m.a * m.d - m.b * m.c;
    return std::isfinite(m.tx) && std::isfinite(m.ty) && std::isfinite(det) && std::abs(det) > 1e-12;
}

PixelRect onTarget(const Matrix& toDevice, const Rectangle& r) {
    return PixelRect::covering(toDevice.transformRect(r));
}

// Whether a clip rectangle's edges fall on whole device pixels (the painter clips such a one
// itself and still copies rasters under it).
bool wholePixels(const Matrix& m, const Rectangle& r) {
    if (m.b != 0 || m.c != 0) return false;
    constexpr double tol = 1e-6, far = 1 << 24;
    for (double v : {m.a * r.x + m.tx, m.a * r.right() + m.tx, m.d * r.y + m.ty, m.d * r.bottom() + m.ty})
        if (!(std::abs(v) < far) || std::abs(v - std::round(v)) > tol) return false;
    return true;
}

const DisplayObjectContainer* asContainer(const DisplayObject& o) {
    return o.kind() == DisplayObject::Kind::Container ? static_cast<const DisplayObjectContainer*>(&o) : nullptr;
}

} // namespace

DamageTracker::DamageTracker(int width, int height) : damage_(width, height) {
    changed_.reserve(DamageRegion::kMaxRects);
    settling_.reserve(DamageRegion::kMaxRects);
}

void DamageTracker::update(const Stage& stage, const DisplayObject* kept, const Matrix& stageToTarget) {
    ++update_;
    damage_.clear();
    asked_.clear();
    whole_.clear();
    kept_ = kept;
    Siblings top{nullptr};
    visit(stage, stageToTarget, damage_.bounds(), top, 0, false, Asking{});
    sweep();
    if (all_) damage_.addAll();
    all_ = false;
    changed_ = damage_.rects();
    for (const PixelRect& r : settling_) damage_.add(r);
    std::swap(changed_, settling_);
    for (const PixelRect& r : whole_) damage_.join(r);
}

void DamageTracker::askForKeptContent(VectorCache& rasters) const {
    for (const Asked& a : asked_) {
        bool drawn = false;
        for (const PixelRect& r : damage_.rects()) drawn = drawn || !a.whole.intersect(r).empty();
        if (!drawn) rasters.find(a.content, a.toDevice);
    }
}

bool DamageTracker::outside(const DisplayObject& obj, const PixelRect& area) const {
    const auto it = entries_.find(&obj);
    if (it == entries_.end() || it->second.seen != update_) return false;
    return it->second.whole.intersect(area).empty();
}

PixelRect DamageTracker::visit(const DisplayObject& obj, const Matrix& parentToDevice, const PixelRect& clip,
                               Siblings& siblings, uint32_t index, bool covered, Asking asking) {
    Entry& e = entryFor(obj); // stays valid while children are added: the map's nodes do not move
    const bool wasDrawn = e.seen + 1 == update_;
    const bool known = wasDrawn && e.parent == siblings.parent;
    // Siblings that kept their order have rising former indices; one that falls behind an
    // earlier one changed places with it (and is damaged where both overlap).
    bool reordered = false;
    if (known) {
        reordered = int64_t(e.index) < siblings.latest;
        siblings.latest = std::max(siblings.latest, int64_t(e.index));
    }
    if (wasDrawn && !known) damage_.add(e.whole); // taken from another parent

    const Place place = placeOf(obj, parentToDevice, clip);
    const bool wholeChanged = !covered && (!known || reordered || !(place == e.place));
    Content content;
    PixelRect own, whole;
    bool newLook = false; // its vector content may be drawn for the first time
    if (place.drawn && place.isolated) {
        whole = isolatedBounds(obj, place);
        whole_.push_back(whole);
    } else if (place.drawn) {
        content = contentOf(obj);
        own = ownBounds(obj, place);
        if (!known || reordered || !(place == e.place) || !(content == e.content)) newLook = true;
        if (!covered && !wholeChanged && !(content == e.content)) {
            damage_.add(e.own);
            damage_.add(own);
        }
        asking = askingOf(obj, place, asking);
        whole = united(own, visitChildren(obj, place, covered || wholeChanged, asking));
    }
    const bool pictureChanged = !covered && place.isolated && e.revision != obj.revision();
    if (wholeChanged || pictureChanged) {
        if (known) damage_.add(e.whole);
        damage_.add(whole);
    }

    e.parent = siblings.parent;
    e.index = index;
    e.seen = update_;
    e.revision = obj.revision();
    e.place = place;
    e.content = content;
    e.own = own;
    e.whole = whole;
    if (place.drawn && !place.isolated && noteAsked(obj, place, asking, whole) && newLook) whole_.push_back(whole);
    return whole;
}

PixelRect DamageTracker::visitChildren(const DisplayObject& obj, const Place& place, bool covered, Asking asking) {
    const DisplayObjectContainer* container = asContainer(obj);
    if (!container) return {};
    PixelRect whole;
    Siblings siblings{&obj};
    const auto& kids = container->children();
    for (size_t i = 0; i < kids.size(); ++i)
        if (const DisplayObject* child = kids[i].get())
            whole = united(whole, visit(*child, place.toDevice, place.clip, siblings, uint32_t(i), covered, asking));
    return whole;
}

// Follows the painter: the kept bottom is drawn apart; a clip off whole pixels draws vector
// content without rasters; a faded group is drawn only where it reaches the target.
DamageTracker::Asking DamageTracker::askingOf(const DisplayObject& obj, const Place& place, Asking asking) const {
    if (&obj == kept_) asking.none = true;
    if (place.clipRect && !wholePixels(place.toDevice, *place.clipRect)) asking.rasters = false;
    const DisplayObjectContainer* container = asContainer(obj);
    if (container && place.alpha < 1 && (container->numChildren() > 0 || container->clipRect()) &&
        onTarget(place.toDevice, obj.getBounds(&obj)).intersect(damage_.bounds()).empty())
        asking.none = true;
    return asking;
}

bool DamageTracker::noteAsked(const DisplayObject& obj, const Place& place, Asking asking, const PixelRect& whole) {
    if (asking.none || !asking.rasters) return false;
    VectorContent vector;
    if (!obj.vectorContent(vector)) return false;
    bool empty = true;
    for (int i = 0; i < vector.count; ++i) empty = empty && vector.layers[i]->empty();
    if (empty) return false;
    asked_.push_back({vector, place.toDevice, whole});
    return true;
}

DamageTracker::Entry& DamageTracker::entryFor(const DisplayObject& obj) {
    auto [it, added] = entries_.try_emplace(&obj);
    Entry& e = it->second;
    if (added) {
        e.life = obj.lifeToken();
    } else if (e.life.expired()) { // a new object where a dead one was
        if (e.seen + 1 == update_) damage_.add(e.whole);
        e = Entry{};
        e.life = obj.lifeToken();
    }
    return e;
}

DamageTracker::Place DamageTracker::placeOf(const DisplayObject& obj, const Matrix& parentToDevice,
                                            const PixelRect& clip) {
    Place p;
    p.toDevice = obj.drawnMatrix().then(parentToDevice);
    p.alpha = std::min(obj.alpha(), 1.0);
    p.drawn = obj.visible() && p.alpha > 0 && usable(p.toDevice);
    p.isolated = !obj.filters().empty() || !obj.colorTransform().isIdentity();
    p.clip = clip;
    if (const DisplayObjectContainer* container = asContainer(obj); container && container->clipRect()) {
        p.clipRect = *container->clipRect();
        p.clip = p.clipRect->isEmpty() ? PixelRect{} : clip.intersect(onTarget(p.toDevice, *p.clipRect));
    }
    return p;
}

DamageTracker::Content DamageTracker::contentOf(const DisplayObject& obj) {
    Content c;
    if (obj.kind() != DisplayObject::Kind::Container) {
        c.revision = obj.revision(); // a leaf's revision is about its content and its place only
        return c;
    }
    VectorContent vector;
    if (obj.vectorContent(vector)) {
        for (int i = 0; i < vector.count && i < 2; ++i) {
            c.layers[i] = vector.layers[i];
            c.versions[i] = vector.layers[i]->revision();
        }
    } else if (!obj.contentBounds().isEmpty()) {
        c.revision = obj.revision(); // drawn by code of its own: any change may be a change to it
    }
    return c;
}

PixelRect DamageTracker::ownBounds(const DisplayObject& obj, const Place& place) {
    const Rectangle r = obj.contentBounds();
    if (r.isEmpty()) return {};
    return onTarget(place.toDevice, r).expanded(kEdge).intersect(place.clip);
}

PixelRect DamageTracker::isolatedBounds(const DisplayObject& obj, const Place& place) {
    const Rectangle r = obj.getBounds(&obj);
    if (r.isEmpty()) return {};
    double reach = 0;
    for (const auto& f : obj.filters())
        if (f) reach += std::max(0.0, f->margin());
    const int margin = int(std::ceil(std::min(reach, 4096.0)));
    return onTarget(place.toDevice, r).expanded(margin + kEdge).intersect(place.clip);
}

void DamageTracker::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& e = it->second;
        if (e.seen + 1 == update_) damage_.add(e.whole); // drawn last frame, gone now
        const bool forget = e.life.expired() || e.seen + kForgetAfter < update_;
        it = forget ? entries_.erase(it) : std::next(it);
    }
}

} // namespace platform
