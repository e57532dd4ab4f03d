/*
 * Keeps a picture's pixels on a cairo image surface and offers reading, filling, drawing, copying
 * and filtering on it. Writes end in changed(), which raises pixelVersion_ and, unless locked,
 * invalidates the display objects attached as owners. What is derived from the pixels (the
 * mirrored copy, the painted and opaque areas, the picture redrawn at another scale) remembers the
 * version it was made for and is remade on the next request after that number moves. The redrawn
 * pictures are also listed in one pool shared by all bitmaps, so that a call after each render can
 * drop those no longer asked for.
 */
#include "platform/display/BitmapData.hpp"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/filters/BitmapFilter.hpp"
#include "platform/render/PixelOps.hpp"
#include "platform/render/PixelRect.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SharpenBudget.hpp"

namespace platform {

namespace {

// The constructor clamps to this side, over() refuses anything larger, and sharpScaleFor lowers
// the scale to stay within it.
constexpr int kMaxSide = 8192;

// A matrix that cannot be inverted puts a cairo context into an error state, so callers return
// before creating one. A NaN or infinity in a, b, c or d also shows up in the determinant, which
// is why only tx and ty are tested separately.
bool usable(const Matrix& m) {
    const double det = m.a * m.d - m.b * m.c;
    return std::isfinite(m.tx) && std::isfinite(m.ty) && std::isfinite(det) && std::abs(det) > 1e-12;
}

// Cairo's fields run xx, yx, xy, yy, x0, y0, so a point maps to x' = a*x + c*y + tx and y' = b*x +
// d*y + ty.
cairo_matrix_t toCairo(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

// A rectangle given in pixel coordinates, rounded to whole pixels.
PixelRect wholePixels(const Rectangle& r) {
    if (!(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height))) return {};
    // The edges are rounded, not the width, so rectangles that share an edge still meet without
    // gap or overlap. With x 10.4 and width 5.2 the edges 10.4 and 15.6 become 10 and 16, giving
    // width 6.
    const double x0 = std::round(r.x), y0 = std::round(r.y);
    const double x1 = std::round(r.right()), y1 = std::round(r.bottom());
    // The limit keeps the conversions to int, and the differences between edges, well inside the
    // range of int.
    constexpr double lim = 1 << 24;
    if (x1 <= x0 || y1 <= y0 || x0 < -lim || y0 < -lim || x1 > lim || y1 > lim) return {};
    return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

// Owns one reference to a surface and drops it on every way out of a function. A null surface is
// fine, since cairo_surface_destroy ignores it.
struct SurfaceRef {
    cairo_surface_t* s;
    ~SurfaceRef() { cairo_surface_destroy(s); }
};

} // namespace

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fill)
    : width_(std::clamp(width, 1, kMaxSide)), height_(std::clamp(height, 1, kMaxSide)), transparent_(transparent),
      surface_(cairo_image_surface_create(transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width_, height_)) {
    // A new cairo surface is already clear, so a transparent bitmap with fill 0 needs no write. An
    // opaque one is filled regardless, to set the unused top byte of each pixel to 0xFF.
    if (fill != 0 || !transparent_) fillRect(rect(), fill);
    // The fill above may have gone through changed() and raised the count; a new bitmap starts at
    // revision 1 either way.
    revision_ = 1;
}

// Takes over the caller's reference to the surface, which the destructor or letGo() drops. The
// size is not clamped here, because over() has already checked it.
BitmapData::BitmapData(int width, int height, cairo_surface_t* borrowedSurface)
    : width_(width), height_(height), transparent_(true), borrowed_(true), surface_(borrowedSurface) {}

std::unique_ptr<BitmapData> BitmapData::over(unsigned char* pixels, int width, int height, int stride) {
    if (!pixels || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return nullptr;
    cairo_surface_t* s = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
    // On failure cairo returns a surface in an error state rather than null, so the status has to
    // be asked for.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    // The constructor is private, which puts it out of reach of std::make_unique.
    return std::unique_ptr<BitmapData>(new BitmapData(width, height, s));
}

void BitmapData::letGo() {
    if (!borrowed_) return;
    // Whatever was made from the borrowed pixels (pixman's view of them, kept with the
    // surface) goes with the surface; nothing of them is read or written from here on.
    cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
    // The surface is replaced, so a pointer obtained from surface() before this call must be
    // fetched again.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    borrowed_ = false;
    // Raising the version also makes the mirrored copy, the found areas and any redraw stale, as
    // they described the borrowed pixels.
    changed();
}

namespace {

// The pictures drawn anew that are held now, and the count of renders so far.
struct SharpPool {
    // Guards holders and renders. A bitmap is listed in holders exactly while its sharp_ is set,
    // so the two are changed together under this lock.
    std::mutex lock;
    std::unordered_set<const BitmapData*> holders;
    uint64_t renders = 0;
};
SharpPool& sharpPool() {
    static auto* const pool = new SharpPool(); // never destroyed: bitmaps may outlive statics
    return *pool;
}

} // namespace

void BitmapData::releaseIdleSharp(uint64_t renders) {
    SharpPool& pool = sharpPool();
    std::lock_guard<std::mutex> hold(pool.lock);
    ++pool.renders;
    for (auto it = pool.holders.begin(); it != pool.holders.end();) {
        const BitmapData* b = *it;
        // With renders = 2, a picture last used at count 5 survives counts 6 and 7 and is dropped
        // when the count reaches 8. A pointer given out by sharpAt ends with it.
        if (b->sharpUsed_ + renders < pool.renders) {
            b->sharp_.reset();
            it = pool.holders.erase(it);
        } else {
            ++it;
        }
    }
}

size_t BitmapData::sharpBytes() {
    SharpPool& pool = sharpPool();
    std::lock_guard<std::mutex> hold(pool.lock);
    size_t bytes = 0;
    // Counts four bytes a pixel: a 4096 by 4096 picture adds 67,108,864.
    for (const BitmapData* b : pool.holders)
        if (b->sharp_) bytes += size_t(b->sharp_->width()) * size_t(b->sharp_->height()) * 4;
    return bytes;
}

BitmapData::~BitmapData() {
    // The pool holds plain pointers, so this one must leave before the object goes, or the next
    // releaseIdleSharp would follow it into freed memory.
    if (sharp_) {
        SharpPool& pool = sharpPool();
        std::lock_guard<std::mutex> hold(pool.lock);
        pool.holders.erase(this);
    }
    if (mirrored_) cairo_surface_destroy(mirrored_);
    cairo_surface_destroy(surface_);
}

cairo_surface_t* BitmapData::mirroredSurface() const {
    if (mirrored_ && mirroredVersion_ == pixelVersion_) return mirrored_;
    if (!mirrored_) mirrored_ = cairo_image_surface_create(cairo_image_surface_get_format(surface_), width_, height_);
    // Cairo may hold drawing it has not yet written out; a flush must come before the pixels are
    // touched directly, and a mark_dirty after they are written.
    cairo_surface_flush(surface_);
    cairo_surface_flush(mirrored_);
    const unsigned char* from = cairo_image_surface_get_data(surface_);
    unsigned char* to = cairo_image_surface_get_data(mirrored_);
    if (!from || !to) return nullptr; // out of memory: the caller draws through a transform instead
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(from + y * stride);
        auto* dst = reinterpret_cast<uint32_t*>(to + y * stride);
        // Pixels are moved as whole 32-bit words: in a row of 4, pixel 0 lands at 3 and pixel 1 at
        // 2.
        std::reverse_copy(src, src + width_, dst);
    }
    cairo_surface_mark_dirty(mirrored_);
    mirroredVersion_ = pixelVersion_;
    return mirrored_;
}

PixelRect BitmapData::paintedArea() const {
    // The stored version starts at UINT64_MAX, which no real version matches, so the first call
    // looks even at a bitmap never written to.
    if (paintedVersion_ != pixelVersion_) {
        // An opaque bitmap has paint everywhere, so the scan is spared.
        painted_ = transparent_ ? PixelOps::paintedArea(surface_) : PixelRect{0, 0, width_, height_};
        paintedVersion_ = pixelVersion_;
    }
    return painted_;
}

PixelRect BitmapData::opaqueArea() const {
    if (opaqueVersion_ != pixelVersion_) {
        opaque_ = PixelOps::opaqueArea(surface_);
        opaqueVersion_ = pixelVersion_;
    }
    return opaque_;
}

// Only size, transparency and pixels are carried over. The copy has no owners, redraw, still base
// or lock of its own.
std::shared_ptr<BitmapData> BitmapData::clone() const {
    auto copy = std::make_shared<BitmapData>(width_, height_, transparent_);
    cairo_surface_flush(surface_);
    const unsigned char* from = cairo_image_surface_get_data(surface_);
    unsigned char* to = cairo_image_surface_get_data(copy->surface_);
    if (from && to) {
        const int stride = cairo_image_surface_get_stride(surface_);
        std::memcpy(to, from, size_t(stride) * height_);
        cairo_surface_mark_dirty(copy->surface_);
    }
    return copy;
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    if (!data) return 0;
    const uint32_t p = reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface_))[x];
    // Cairo leaves the top byte of an RGB24 pixel undefined, so full alpha is put in rather than
    // read.
    return transparent_ ? PixelOps::unpremultiply(p) : (0xFF000000u | p);
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    if (!data) return;
    // Stored premultiplied: 0x80FF0000 is kept as 0x80800000. On an opaque bitmap the alpha given
    // is ignored, so 0x00123456 is kept as 0xFF123456.
    reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(surface_))[x] =
        transparent_ ? PixelOps::premultiply(argb) : (0xFF000000u | argb);
    cairo_surface_mark_dirty_rectangle(surface_, x, y, 1, 1);
    changed();
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
    const PixelRect area = wholePixels(r).intersect({0, 0, width_, height_});
    // A rectangle wholly outside changes nothing, so the version stays and a kept redraw remains
    // usable.
    if (area.empty()) return;
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    if (!data) return;
    const int stride = cairo_image_surface_get_stride(surface_);
    // The colour replaces what is there, alpha included, without blending; that is how clear() can
    // erase.
    const uint32_t px = transparent_ ? PixelOps::premultiply(argb) : (0xFF000000u | argb);
    for (int y = area.y; y < area.y + area.h; ++y)
        std::fill_n(reinterpret_cast<uint32_t*>(data + y * stride) + area.x, area.w, px);
    cairo_surface_mark_dirty_rectangle(surface_, area.x, area.y, area.w, area.h);
    changed();
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, const std::optional<ColorTransform>& ct,
                      bool smoothing) {
    if (!usable(matrix)) return;
    const bool tinted = ct && !ct->isIdentity();
    // With a colour transform the source is drawn apart first, so that only it is tinted; a
    // source that shows this very bitmap is drawn apart too, so that it reads unchanged pixels.
    const bool separate = tinted || shownBy(source);
    // Drawing directly takes an extra reference to surface_, so that SurfaceRef can drop one in
    // both cases.
    SurfaceRef layer{separate ? PixelOps::createArgb(width_, height_) : cairo_surface_reference(surface_)};
    if (!layer.s) return;
    cairo_t* cr = cairo_create(layer.s);
    const cairo_matrix_t m = toCairo(matrix);
    cairo_set_matrix(cr, &m);
    Renderer::renderObject(cr, source, false, smoothing);
    cairo_destroy(cr);
    if (separate) {
        if (tinted) PixelOps::applyColorTransform(layer.s, *ct, false);
        cairo_t* out = cairo_create(surface_);
        cairo_set_source_surface(out, layer.s, 0, 0);
        cairo_paint(out);
        cairo_destroy(out);
    }
    changed();
}

void BitmapData::drawBitmap(const BitmapData& source, const Matrix& matrix, const std::optional<ColorTransform>& ct,
                            bool smoothing) {
    if (!usable(matrix)) return;
    // Drawing a bitmap onto itself (or tinting it) reads from a copy.
    const bool tinted = ct && !ct->isIdentity();
    std::shared_ptr<BitmapData> copy;
    // The tint is applied to the copy's pixels, leaving the source as it was.
    if (tinted || &source == this) copy = source.clone();
    if (tinted) PixelOps::applyColorTransform(copy->surface_, *ct, false);
    const BitmapData& from = copy ? *copy : source;
    cairo_t* cr = cairo_create(surface_);
    const cairo_matrix_t m = toCairo(matrix);
    cairo_set_matrix(cr, &m);
    cairo_set_source_surface(cr, from.surface_, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_destroy(cr);
    changed();
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, Point dest, bool mergeAlpha) {
    PixelRect from = wholePixels(sourceRect);
    if (!std::isfinite(dest.x) || !std::isfinite(dest.y)) return;
    // Clamping before the conversion keeps huge coordinates within int, with room for the offsets
    // added below.
    int dx = int(std::clamp(std::round(dest.x), -1e7, 1e7)), dy = int(std::clamp(std::round(dest.y), -1e7, 1e7));
    // Clip to the source, moving the destination along.
    const PixelRect inSource = from.intersect({0, 0, source.width_, source.height_});
    if (inSource.empty()) return;
    // A sourceRect starting at x -5 with dest.x 100 loses its first 5 columns, so the copy starts
    // at 105 and the remaining pixels land where they would have.
    dx += inSource.x - from.x;
    dy += inSource.y - from.y;
    from = inSource;
    const PixelRect to = PixelRect{dx, dy, from.w, from.h}.intersect({0, 0, width_, height_});
    if (to.empty()) return;
    std::shared_ptr<BitmapData> copy;
    if (&source == this) copy = clone(); // overlapping copy within one bitmap
    cairo_t* cr = cairo_create(surface_);
    // Either operator touches only the rectangle filled below; SOURCE also writes clear pixels
    // there, erasing what was underneath.
    cairo_set_operator(cr, mergeAlpha ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_SOURCE);
    // The offset places the source's own origin: with from.x 30 and dx 100 the origin goes to 70,
    // which brings column 30 to 100.
    cairo_set_source_surface(cr, copy ? copy->surface_ : source.surface_, dx - from.x, dy - from.y);
    cairo_rectangle(cr, to.x, to.y, to.w, to.h);
    cairo_fill(cr);
    cairo_destroy(cr);
    changed();
}

void BitmapData::applyFilter(const BitmapData& source, const Rectangle& sourceRect, Point dest,
                             const BitmapFilter& filter) {
    const PixelRect from = wholePixels(sourceRect).intersect({0, 0, source.width_, source.height_});
    if (from.empty() || !std::isfinite(dest.x) || !std::isfinite(dest.y)) return;
    const int m = static_cast<int>(std::ceil(std::clamp(filter.margin(), 0.0, 1024.0)));
    // Leaves room for the filter's reach on every side: a 10 by 10 area with a margin of 3 is
    // worked on in 16 by 16, its pixels starting at (3, 3). As the work is done apart, source may
    // be this same bitmap.
    SurfaceRef work{PixelOps::createArgb(from.w + 2 * m, from.h + 2 * m)};
    if (!work.s) return;
    cairo_t* cr = cairo_create(work.s);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, source.surface_, m - from.x, m - from.y);
    cairo_rectangle(cr, m, m, from.w, from.h);
    cairo_fill(cr);
    cairo_destroy(cr);
    filter.apply(work.s);

    // Shifted back by the margin, so that the filtered area itself, not its halo, starts at dest.
    const int dx = int(std::clamp(std::round(dest.x), -1e7, 1e7)) - m;
    const int dy = int(std::clamp(std::round(dest.y), -1e7, 1e7)) - m;
    const PixelRect to = PixelRect{dx, dy, from.w + 2 * m, from.h + 2 * m}.intersect({0, 0, width_, height_});
    if (to.empty()) return;
    cr = cairo_create(surface_);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, work.s, dx, dy);
    cairo_rectangle(cr, to.x, to.y, to.w, to.h);
    cairo_fill(cr);
    cairo_destroy(cr);
    changed();
}

void BitmapData::applyColorTransform(const Rectangle& r, const ColorTransform& ct) {
    const PixelRect area = wholePixels(r).intersect({0, 0, width_, height_});
    // An identity transform returns before changed(), so owners are not disturbed and a kept
    // redraw stays valid.
    if (area.empty() || ct.isIdentity()) return;
    PixelOps::applyColorTransform(surface_, area.x, area.y, area.w, area.h, ct, true);
    changed();
}

// Locks nest; owners are told when the outermost one is released.
void BitmapData::lock() { ++lockDepth_; }

void BitmapData::unlock() {
    // An unlock without a matching lock is ignored, so the depth cannot go below zero.
    if (lockDepth_ == 0) return;
    if (--lockDepth_ == 0 && pendingChange_) {
        pendingChange_ = false;
        // Three writes under a lock raise revision_ once, here, but pixelVersion_ four times, as
        // this call raises it too. A redraw or still base set before this point is therefore stale
        // after it; set them once the last lock is released.
        changed();
    }
}

bool BitmapData::savePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void BitmapData::setRedraw(Redraw redraw) {
    PartRedraw whole;
    // An empty function must stay empty: wrapped in a lambda it would test as true, and
    // redrawable() would report a drawing that cannot be called.
    if (redraw) whole = [redraw = std::move(redraw)](BitmapData& into, double scale, int, int) { redraw(into, scale); };
    keepRedraw(std::move(whole), false);
}

void BitmapData::setPartRedraw(PartRedraw redraw) { keepRedraw(std::move(redraw), true); }

void BitmapData::keepRedraw(PartRedraw redraw, bool inPart) {
    redraw_ = std::move(redraw);
    inPart_ = inPart;
    // Ties the drawing to the pixels as they are now, so the picture has to be painted before its
    // redraw is set.
    redrawVersion_ = pixelVersion_;
    SharpPool& pool = sharpPool();
    std::lock_guard<std::mutex> hold(pool.lock);
    // The old redrawn picture must go by hand, since a new drawing does not move pixelVersion_ and
    // sharpAt would go on returning it.
    sharp_.reset();
    pool.holders.erase(this);
}

void BitmapData::setStillBase(std::shared_ptr<const BitmapData> base, const PixelRect& moving) {
    stillBase_ = std::move(base);
    moving_ = moving.intersect({0, 0, width_, height_});
    // Both versions are noted so that stillBase() can tell a later write to either picture;
    // calling this again renews the tie.
    stillSetAt_ = pixelVersion_;
    stillBaseAt_ = stillBase_ ? stillBase_->pixelVersion_ : 0;
}

const BitmapData* BitmapData::stillBase() const {
    const BitmapData* base = stillBase_.get();
    if (!base || !redrawableInPart() || !base->redrawable()) return nullptr;
    if (pixelVersion_ != stillSetAt_ || base->pixelVersion_ != stillBaseAt_) return nullptr;
    return base;
}

double BitmapData::sharpScaleFor(double scale) const {
    // Beyond the largest picture kept, the drawing is scaled down to fit it.
    const double most = std::sqrt(double(kMaxSharpPixels) / (double(width_) * height_));
    // A 2048 by 2048 picture asked for at 3 is held to 2, giving 4096 by 4096. A strip 8192 wide
    // is held to 1 by its side, though its pixel count would allow more.
    return std::min({scale, most, double(kMaxSide) / width_, double(kMaxSide) / height_});
}

PixelRect BitmapData::sharpWhole(double scale) const {
    const double at = sharpScaleFor(scale);
    // The small subtraction absorbs rounding error: 100 * 1.1 comes out just above 110 and would
    // otherwise be rounded up to 111.
    return {0, 0, int(std::ceil(width_ * at - 1e-9)), int(std::ceil(height_ * at - 1e-9))};
}

namespace {

// The smallest rectangle holding both (neither empty).
PixelRect spanning(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

// Returns the kept picture when it has the right version and scale and covers the part needed;
// otherwise draws a new one and keeps that. The bitmap still owns the result, which lasts until it
// is replaced or released, so callers should not store the pointer.
const BitmapData* BitmapData::sharpAt(double scale, SharpenBudget* budget, const std::optional<PixelRect>& needed) const {
    if (!redrawable() || !std::isfinite(scale) || std::abs(scale - 1) < 1e-3 || scale <= 0) return nullptr;
    const double wanted = sharpScaleFor(scale);
    const PixelRect whole = sharpWhole(scale);
    PixelRect part = whole;
    // A drawing that cannot be made in part ignores `needed` and is held whole.
    if (inPart_ && needed) part = needed->intersect(whole);
    if (part.empty()) return nullptr; // nothing of it is needed
    SharpPool& pool = sharpPool();
    const bool sameDrawing = sharp_ && sharpVersion_ == pixelVersion_ && std::abs(sharpScale_ - wanted) < 1e-9;
    if (sameDrawing && sharpArea_.contains(part)) {
        std::lock_guard<std::mutex> hold(pool.lock);
        // Marks the picture as used in this render, which is what keeps releaseIdleSharp from
        // dropping it.
        sharpUsed_ = pool.renders;
        return sharp_.get();
    }
    // Asked only once a drawing is really required, so a kept picture costs no budget. On refusal
    // the old picture stays in place for a later call.
    if (budget && !budget->allows()) return nullptr;
    // If columns 0 to 500 are held and 400 to 900 are needed, 0 to 900 is drawn.
    if (sameDrawing) part = spanning(part, sharpArea_); // it moved: hold where it was too
    {
        // The picture it replaces goes first: holding both while the new one is drawn would
        // cost twice the largest of them (two screens' worth, for a ground) at that moment.
        std::lock_guard<std::mutex> hold(pool.lock);
        sharp_.reset();
        pool.holders.erase(this);
    }
    auto fresh = std::make_unique<BitmapData>(part.w, part.h, transparent_, transparent_ ? 0 : 0xFF000000);
    // Runs with the pool unlocked: a drawing that itself asks another bitmap for sharpAt would
    // otherwise block on the same mutex.
    redraw_(*fresh, wanted, part.x, part.y);
    std::lock_guard<std::mutex> hold(pool.lock);
    sharp_ = std::move(fresh);
    sharpScale_ = wanted;
    sharpArea_ = part;
    sharpVersion_ = pixelVersion_;
    sharpUsed_ = pool.renders;
    pool.holders.insert(this);
    return sharp_.get();
}

void BitmapData::markChanged() {
    cairo_surface_mark_dirty(surface_);
    changed();
}

void BitmapData::changed() {
    // Raised before the lock is looked at, so that derived data is right even when read between
    // lock() and unlock().
    ++pixelVersion_;
    if (lockDepth_ > 0) {
        pendingChange_ = true;
        return;
    }
    ++revision_;
    // Invalidating may not reach back here, but copy the list anyway: it is short.
    const std::vector<DisplayObject*> owners = owners_;
    for (DisplayObject* o : owners) o->invalidate();
}

// True when an owner of this data is the tree's root or is held by it. draw() relies on this to
// avoid reading pixels while it writes them.
bool BitmapData::shownBy(const DisplayObject& tree) const {
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&tree);
    for (const DisplayObject* o : owners_)
        if (o == &tree || (container && container->contains(o))) return true;
    return false;
}

// Owners are plain pointers that changed() calls into, so each attach needs a detach before the
// owner is destroyed.
void BitmapData::attach(DisplayObject* owner) { owners_.push_back(owner); }

// Fills the gap with the last entry, which is quick but does not keep the order of owners. An
// owner not in the list is ignored.
void BitmapData::detach(DisplayObject* owner) {
    auto it = std::find(owners_.begin(), owners_.end(), owner);
    if (it == owners_.end()) return;
    *it = owners_.back();
    owners_.pop_back();
}

} // namespace platform
