#include "platform/render/DamageRegion.hpp"

#include <algorithm>

namespace platform {

namespace {

int64_t areaOf(const PixelRect& r) { return r.empty() ? 0 : int64_t(r.w) * r.h; }

// Pixels a union of the two would draw that neither needs (overlap counted once).
int64_t waste(const PixelRect& a, const PixelRect& b) {
    return areaOf(united(a, b)) - areaOf(a) - areaOf(b) + areaOf(a.intersect(b));
}

// Rectangles this close are drawn as one: a second walk of the scene costs more than a strip
// of pixels.
constexpr int kNear = 8;

bool mergeable(const PixelRect& a, const PixelRect& b) {
    return !a.expanded(kNear).intersect(b).empty();
}

// Past this share of the target (in percent), one walk over all of it beats several.
constexpr int64_t kWholeShare = 70;

} // namespace

DamageRegion::DamageRegion(int width, int height) : bounds_{0, 0, width, height} {
    rects_.reserve(kMaxRects + 1);
}

int64_t DamageRegion::area() const {
    int64_t sum = 0;
    for (const PixelRect& r : rects_) sum += areaOf(r);
    return sum;
}

void DamageRegion::add(const PixelRect& added) {
    PixelRect r = added.intersect(bounds_);
    if (r.empty()) return;
    // A union may reach further rectangles, so look again after each merge.
    for (size_t i = 0; i < rects_.size();) {
        if (rects_[i].contains(r)) return;
        if (mergeable(rects_[i], r)) {
            r = united(rects_[i], r);
            rects_[i] = rects_.back();
            rects_.pop_back();
            i = 0;
            continue;
        }
        ++i;
    }
    rects_.push_back(r);
    if (rects_.size() > kMaxRects) mergeCheapestPair();
    coverMostByWhole();
}

void DamageRegion::join(const PixelRect& r) {
    PixelRect joined;
    int reached = 0;
    for (const PixelRect& k : rects_)
        if (!k.intersect(r).empty()) {
            joined = united(joined, k);
            ++reached;
        }
    if (reached < 2) return;
    for (size_t i = 0; i < rects_.size();) {
        if (!rects_[i].intersect(r).empty()) {
            rects_[i] = rects_.back();
            rects_.pop_back();
        } else {
            ++i;
        }
    }
    add(joined);
}

void DamageRegion::mergeCheapestPair() {
    size_t bestA = 0, bestB = 1;
    int64_t best = waste(rects_[0], rects_[1]);
    for (size_t a = 0; a < rects_.size(); ++a)
        for (size_t b = a + 1; b < rects_.size(); ++b)
            if (const int64_t w = waste(rects_[a], rects_[b]); w < best) {
                best = w;
                bestA = a;
                bestB = b;
            }
    const PixelRect merged = united(rects_[bestA], rects_[bestB]);
    rects_[bestB] = rects_.back();
    rects_.pop_back();
    rects_.erase(rects_.begin() + static_cast<long>(bestA));
    // The union may now overlap others: put it back through add() so none overlap.
    add(merged);
}

void DamageRegion::coverMostByWhole() {
    if (rects_.size() > 1 && area() * 100 > areaOf(bounds_) * kWholeShare) addAll();
}

} // namespace platform
