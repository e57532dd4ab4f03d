#include "platform/render/DisplayPainter.hpp"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <optional>

#include "platform/display/Bitmap.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/TextField.hpp"
#include "platform/filters/BitmapFilter.hpp"
#include "platform/render/DamageTracker.hpp"
#include "platform/render/DirectTarget.hpp"
#include "platform/render/FilterCache.hpp"
#include "platform/render/PixelOps.hpp"
#include "platform/render/PixelRect.hpp"
#include "platform/render/VectorCache.hpp"

namespace platform {

namespace {

cairo_matrix_t toCairo(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

void setMatrix(cairo_t* cr, const Matrix& m) {
    const cairo_matrix_t cm = toCairo(m);
    cairo_set_matrix(cr, &cm);
}

// Cairo puts a context into a permanent error state on a singular or non-finite matrix
// (an object scaled to 0, say), so such objects are skipped rather than drawn.
bool usable(const Matrix& m) {
    const double det = m.a * m.d - m.b * m.c;
    return std::isfinite(m.tx) && std::isfinite(m.ty) && std::isfinite(det) && std::abs(det) > 1e-12;
}

// The clip's extents in device pixels.
PixelRect deviceClip(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_identity_matrix(cr);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    cairo_set_matrix(cr, &m);
    return PixelRect::covering({x1, y1, x2 - x1, y2 - y1});
}

// Clips to whole device pixels (an antialiased clip edge would fade content twice).
void clipDevice(cairo_t* cr, const PixelRect& r) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
    cairo_set_matrix(cr, &m);
}

// The device pixels a clip rectangle covers, when its edges fall on whole pixels.
bool wholePixelClip(const Matrix& m, const Rectangle& r, PixelRect& out) {
    if (m.b != 0 || m.c != 0) return false;
    const double x0 = m.a * r.x + m.tx, x1 = m.a * r.right() + m.tx;
    const double y0 = m.d * r.y + m.ty, y1 = m.d * r.bottom() + m.ty;
    const Rectangle device{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    constexpr double tol = 1e-6, far = 1 << 24;
    for (double v : {device.x, device.y, device.right(), device.bottom()})
        if (!(std::abs(v) < far) || std::abs(v - std::round(v)) > tol) return false;
    const int left = int(std::round(device.x)), top = int(std::round(device.y));
    out = {left, top, int(std::round(device.right())) - left, int(std::round(device.bottom())) - top};
    return true;
}

// Keeps a painter member for the length of a scope and puts it back after.
template <class T>
class Keep {
public:
    explicit Keep(T& field) : field_(field), saved_(field) {}
    ~Keep() { field_ = saved_; }
    Keep(const Keep&) = delete;
    Keep& operator=(const Keep&) = delete;

private:
    T& field_;
    T saved_;
};

const DisplayObjectContainer* asContainer(const DisplayObject& o) {
    return o.kind() == DisplayObject::Kind::Container ? static_cast<const DisplayObjectContainer*>(&o) : nullptr;
}

bool nothingToDraw(const VectorContent& content) {
    for (int i = 0; i < content.count; ++i)
        if (!content.layers[i]->empty()) return false;
    return true;
}

} // namespace

void DisplayPainter::paint(cairo_t* cr, const DisplayObject& obj, bool applyOwnTransform) {
    if (!cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return;
    cairo_matrix_t start;
    cairo_get_matrix(cr, &start);
    paintNode(cr, obj, Matrix{start.xx, start.yx, start.xy, start.yy, start.x0, start.y0}, !applyOwnTransform);
    cairo_set_matrix(cr, &start);
}

void DisplayPainter::paintNode(cairo_t* cr, const DisplayObject& obj, const Matrix& toParent, bool asRoot) {
    if ((!asRoot && !obj.visible()) || &obj == skip_) return;
    if (cull_ && cull_->outside(obj, cullArea_)) return; // nothing of it is drawn anew this frame
    const double alpha = asRoot ? 1.0 : std::min(obj.alpha(), 1.0);
    if (!(alpha > 0)) return;
    const Matrix m = asRoot ? toParent : obj.drawnMatrix().then(toParent);
    if (!asRoot && !usable(m)) return;
    const bool tinted = !asRoot && !obj.colorTransform().isIdentity();
    if (!obj.filters().empty() || tinted) paintIsolated(cr, obj, m, alpha, tinted);
    else if (alpha >= 1) paintBody(cr, obj, m);
    else paintFaded(cr, obj, m, alpha);
}

void DisplayPainter::paintBody(cairo_t* cr, const DisplayObject& obj, const Matrix& m) {
    const auto* container = asContainer(obj);
    const bool clipped = container && container->clipRect();
    Keep<DirectTarget*> keepDirect(direct_);
    Keep<VectorCache*> keepRasters(rasters_);
    const PixelRect outerClip = direct_ ? direct_->clip() : PixelRect{};
    if (clipped) {
        const Rectangle& r = *container->clipRect();
        if (r.isEmpty()) return;
        cairo_save(cr);
        setMatrix(cr, m);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_clip(cr);
        enterClip(m, r);
    }
    paintContent(cr, obj, m, 1.0);
    if (container) {
        // By index and through plain pointers: the container's list holds each child for as
        // long as it is in it, and nothing that drawing runs edits the tree.
        const auto& kids = container->children();
        for (size_t i = 0; i < kids.size(); ++i)
            if (const DisplayObject* child = kids[i].get()) paintNode(cr, *child, m, false);
    }
    if (clipped) {
        cairo_restore(cr);
        if (direct_) direct_->setClip(outerClip);
    }
}

void DisplayPainter::enterClip(const Matrix& m, const Rectangle& clip) {
    PixelRect pixels;
    if (wholePixelClip(m, clip, pixels)) {
        if (direct_) direct_->setClip(direct_->clip().intersect(pixels));
        return;
    }
    // Restored with the scope. An antialiased clip edge fades what it crosses; a raster's own
    // antialiased edges would be faded a second time, so vector content is drawn exactly here.
    direct_ = nullptr;
    rasters_ = nullptr;
}

void DisplayPainter::paintContent(cairo_t* cr, const DisplayObject& obj, const Matrix& m, double alpha) {
    if (obj.kind() == DisplayObject::Kind::Bitmap) {
        paintBitmap(cr, static_cast<const Bitmap&>(obj), m, alpha);
        return;
    }
    if (obj.kind() == DisplayObject::Kind::Text) {
        const auto& text = static_cast<const TextField&>(obj);
        cairo_surface_t* pixels = nullptr;
        int x = 0, y = 0;
        if (direct_ && text.pixelCopy(m, pixels, x, y) && direct_->over(pixels, x, y, alpha)) return;
        setMatrix(cr, m);
        text.paintWithAlpha(cr, alpha);
        return;
    }
    VectorContent vector;
    if (obj.vectorContent(vector)) {
        if (nothingToDraw(vector)) return; // most containers
        if (paintRaster(cr, vector, m, alpha)) return;
        // Replayed as named, so that drawing it afresh and copying its raster show the same.
        setMatrix(cr, m);
        cairo_save(cr);
        vector.replay(cr);
        cairo_restore(cr);
        return;
    }
    setMatrix(cr, m);
    cairo_save(cr);
    obj.renderContent(cr);
    cairo_restore(cr);
}

DisplayPainter::Shown DisplayPainter::shownPixels(const Bitmap& bmp, const Matrix& m) const {
    const BitmapData* data = bmp.bitmapData().get();
    if (!data) return {};
    double scale = sharpScale_;
    // Unrotated and in proportion, a picture drawn at the scale it is shown at is copied as is.
    if (bmp.drawnAtShownScale() && m.b == 0 && m.c == 0 && m.a > 0 && std::abs(m.a - m.d) < 1e-9) scale = m.a;
    if (sharpScale_ == 1 && scale == sharpScale_) return {data, m};
    // Its pixels are sharpScaleFor(scale) to one of the bitmap's: drawn through the inverse first.
    const double k = 1 / data->sharpScaleFor(scale);
    Matrix toDevice = Matrix{k, 0, 0, k, 0, 0}.then(m);
    std::optional<PixelRect> needed;
    const PixelRect whole = data->sharpWhole(scale);
    const bool copied = toDevice.b == 0 && toDevice.c == 0 && std::abs(toDevice.a - 1) < 1e-3 &&
                        std::abs(toDevice.d - 1) < 1e-3 && std::abs(toDevice.tx) < (1 << 24) &&
                        std::abs(toDevice.ty) < (1 << 24);
    const int left = int(std::round(toDevice.tx)), top = int(std::round(toDevice.ty));
    if (!trimTo_.empty() && copied && data->redrawableInPart() && (whole.w > trimTo_.w || whole.h > trimTo_.h)) {
        // Copied pixel for pixel and larger than the target: only what lands on the target.
        needed = trimTo_.shifted(-left, -top).intersect(whole);
        if (needed->empty()) return {};
    }
    if (copied && !needed)
        if (const BitmapData* base = data->stillBase();
            base && std::abs(base->sharpScaleFor(scale) - data->sharpScaleFor(scale)) < 1e-9)
            return overStillBase(*data, *base, scale, m, left, top);
    const BitmapData* sharp = data->sharpAt(scale, budget_, needed);
    if (!sharp) return {data, m};
    const PixelRect& part = data->sharpArea();
    if (part.x != 0 || part.y != 0) {
        // A part lands where the whole picture would put those pixels: the whole one's corner,
        // on whole pixels, and the part's offset from it.
        toDevice.tx = left + part.x;
        toDevice.ty = top + part.y;
    }
    return {sharp, toDevice};
}

DisplayPainter::Shown DisplayPainter::overStillBase(const BitmapData& data, const BitmapData& base, double scale,
                                                    const Matrix& m, int left, int top) const {
    // The base's picture is shared by every frame drawn over it, and held whole.
    const BitmapData* still = base.sharpAt(scale, budget_);
    if (!still) return {&data, m};
    Shown shown;
    shown.base = still;
    shown.baseToDevice = Matrix{1, 0, 0, 1, double(left), double(top)};
    const double k = data.sharpScaleFor(scale);
    const PixelRect& moving = data.movingPart();
    const PixelRect part =
        PixelRect::covering(Rectangle{moving.x * k, moving.y * k, moving.w * k, moving.h * k}).intersect(data.sharpWhole(scale));
    if (part.empty()) return shown; // the same picture as its base
    const BitmapData* drawn = data.sharpAt(scale, budget_, part);
    if (!drawn) return {&data, m};
    // The part may hold more than was asked (what an earlier draw kept): all of it fills the hole.
    shown.data = drawn;
    shown.hole = data.sharpArea();
    shown.toDevice = Matrix{1, 0, 0, 1, double(left + shown.hole.x), double(top + shown.hole.y)};
    return shown;
}

void DisplayPainter::paintAround(cairo_t* cr, const BitmapData& base, const Matrix& toDevice, const PixelRect& hole,
                                 double alpha) {
    cairo_surface_t* pixels = nullptr;
    PixelRect painted;
    int x = 0, y = 0;
    if (!Bitmap::pixelCopyOf(base, toDevice, pixels, painted, x, y) || painted.empty()) return;
    const PixelRect cut = painted.intersect(hole);
    if (direct_ && DirectTarget::imageOf(pixels)) {
        if (cut.empty()) copyDirect(pixels, painted, base, toDevice, x, y, alpha);
        else
            for (const PixelRect& piece : painted.around(cut))
                if (!piece.empty()) copyDirect(pixels, piece, base, toDevice, x, y, alpha);
        return;
    }
    // Through cairo: clipped to the picture less the hole, on whole pixels so nothing is faded.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, x + painted.x, y + painted.y, painted.w, painted.h);
    if (!cut.empty()) cairo_rectangle(cr, x + cut.x, y + cut.y, cut.w, cut.h);
    cairo_clip(cr);
    setMatrix(cr, toDevice);
    Bitmap::paintDataWithAlpha(cr, base, alpha, false);
    cairo_restore(cr);
}

void DisplayPainter::paintBitmap(cairo_t* cr, const Bitmap& bmp, const Matrix& m, double alpha) {
    const Shown shown = shownPixels(bmp, m);
    if (shown.base) paintAround(cr, *shown.base, shown.baseToDevice, shown.hole, alpha);
    if (!shown.data) return;
    const BitmapData* data = shown.data;
    const Matrix& toDevice = shown.toDevice;
    cairo_surface_t* pixels = nullptr;
    PixelRect painted;
    int x = 0, y = 0;
    if (direct_ && Bitmap::pixelCopyOf(*data, toDevice, pixels, painted, x, y) &&
        copyDirect(pixels, painted, *data, toDevice, x, y, alpha))
        return;
    setMatrix(cr, toDevice);
    Bitmap::paintDataWithAlpha(cr, *data, alpha, smoothing_ && bmp.smoothing());
}

bool DisplayPainter::copyDirect(cairo_surface_t* pixels, const PixelRect& part, const BitmapData& data,
                                const Matrix& toDevice, int x, int y, double alpha) {
    // A large copy (a backdrop) copies its opaque part outright instead of blending it.
    if (int64_t(part.w) * part.h >= kSplitCopyArea)
        return direct_->over(pixels, part, Bitmap::opaquePartOf(data, toDevice), x, y, alpha);
    return direct_->over(pixels, part, x, y, alpha);
}

bool DisplayPainter::paintRaster(cairo_t* cr, const VectorContent& content, const Matrix& m, double alpha) {
    if (!rasters_) return false;
    const VectorCache::Placement at = rasters_->find(content, m);
    if (!at.raster) return false;
    if (!at.raster->surface) return true; // nothing visible
    const int x = at.x + at.raster->region.x, y = at.y + at.raster->region.y;
    if (direct_ && direct_->over(at.raster->surface, x, y, alpha)) return true;
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, at.raster->surface, x, y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_FAST);
    if (alpha >= 1) cairo_paint(cr);
    else cairo_paint_with_alpha(cr, alpha);
    return true;
}

void DisplayPainter::paintFaded(cairo_t* cr, const DisplayObject& obj, const Matrix& m, double alpha) {
    // Content that nothing overlaps paints its pixels with the alpha directly: a lone bitmap or
    // text, or vector content with no children that is copied from a raster.
    const auto* container = asContainer(obj);
    if (obj.kind() == DisplayObject::Kind::Bitmap || obj.kind() == DisplayObject::Kind::Text) {
        paintContent(cr, obj, m, alpha);
        return;
    }
    if (!container || (container->numChildren() == 0 && !container->clipRect())) {
        VectorContent vector;
        if (obj.vectorContent(vector) && (nothingToDraw(vector) || paintRaster(cr, vector, m, alpha))) return;
    }
    // Anything else is composed first, so overlapping parts fade as one.
    cairo_save(cr);
    setMatrix(cr, m);
    const PixelRect area = PixelRect::covering(m.transformRect(obj.getBounds(&obj))).intersect(deviceClip(cr));
    if (!area.empty()) {
        clipDevice(cr, area); // keeps the group surface small
        Keep<DirectTarget*> keepDirect(direct_);
        direct_ = nullptr; // drawing goes to the group
        cairo_push_group(cr);
        paintBody(cr, obj, m);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

void DisplayPainter::paintIsolated(cairo_t* cr, const DisplayObject& obj, const Matrix& m, double alpha,
                                   bool tinted) {
    const Rectangle bounds = obj.getBounds(&obj);
    if (bounds.isEmpty()) return;
    double reach = 0;
    for (const auto& f : obj.filters())
        if (f) reach += std::max(0.0, f->margin());
    const int margin = static_cast<int>(std::ceil(std::min(reach, 4096.0)));

    // A kept copy sits on whole pixels so that moving the object by whole pixels reuses it.
    const bool snap = cache_ != nullptr;
    const double ox = snap ? std::round(m.tx) : std::floor(m.tx);
    const double oy = snap ? std::round(m.ty) : std::floor(m.ty);
    const double fx = snap ? 0 : m.tx - ox, fy = snap ? 0 : m.ty - oy;
    constexpr double far = 1 << 24; // nowhere near any surface; also keeps the int maths safe
    if (!(std::abs(ox) < far && std::abs(oy) < far)) return;
    const Matrix linear{m.a, m.b, m.c, m.d, fx, fy};
    const PixelRect wanted = PixelRect::covering(linear.transformRect(bounds)).expanded(margin);
    // Only what can show (plus the filters' reach, which pulls content in from outside).
    const PixelRect visible = deviceClip(cr).shifted(-int(ox), -int(oy)).expanded(margin);
    const PixelRect needed = wanted.intersect(visible);
    if (needed.empty()) return;

    cairo_surface_t* copy = nullptr;
    PixelRect region = needed;
    std::unique_ptr<cairo_surface_t, FilterCache::SurfaceFree> once;
    if (cache_) {
        FilterCache::Entry& e = cache_->slot(obj);
        const FilterCache::Key key{obj.revision(), m.a, m.b, m.c, m.d, smoothing_, tinted};
        if (!e.surface || !(e.key == key) || !e.region.contains(needed)) {
            e.surface.reset(makeCopy(obj, linear, needed, tinted));
            e.key = key;
            e.region = needed;
            cache_->noteRebuild();
        }
        copy = e.surface.get();
        region = e.region;
    } else {
        once.reset(makeCopy(obj, linear, needed, tinted));
        copy = once.get();
    }
    if (!copy) return;

    if (direct_ && direct_->over(copy, int(ox) + region.x, int(oy) + region.y, alpha)) return;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, copy, ox + region.x, oy + region.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_FAST);
    if (alpha >= 1) cairo_paint(cr);
    else cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

cairo_surface_t* DisplayPainter::makeCopy(const DisplayObject& obj, const Matrix& linear, const PixelRect& region,
                                          bool tinted) {
    cairo_surface_t* s = PixelOps::createArgb(region.w, region.h);
    if (!s) return nullptr;
    cairo_t* c = cairo_create(s);
    {
        // The copy is what is kept, so everything in it is drawn exactly, and through cairo.
        Keep<VectorCache*> keepRasters(rasters_);
        Keep<DirectTarget*> keepDirect(direct_);
        Keep<PixelRect> keepTrim(trimTo_); // the copy is not the target: pictures in it stay whole
        rasters_ = nullptr;
        direct_ = nullptr;
        trimTo_ = {};
        paintBody(c, obj, Matrix{linear.a, linear.b, linear.c, linear.d, linear.tx - region.x, linear.ty - region.y});
    }
    cairo_destroy(c);
    if (tinted) PixelOps::applyColorTransform(s, obj.colorTransform(), false);
    for (const auto& f : obj.filters())
        if (f) f->apply(s);
    return s;
}

} // namespace platform
