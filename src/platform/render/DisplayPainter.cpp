#include "platform/render/DisplayPainter.hpp"

#include <algorithm>
#include <cairo.h>
#include <cmath>

#include "platform/display/Bitmap.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/TextField.hpp"
#include "platform/filters/BitmapFilter.hpp"
#include "platform/render/FilterCache.hpp"
#include "platform/render/PixelOps.hpp"
#include "platform/render/PixelRect.hpp"

namespace platform {

namespace {

cairo_matrix_t toCairo(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

// Cairo puts a context into a permanent error state on a singular or non-finite matrix
// (an object scaled to 0, say), so such objects are skipped rather than drawn.
bool usable(const cairo_matrix_t& m) {
    const double det = m.xx * m.yy - m.yx * m.xy;
    return std::isfinite(m.x0) && std::isfinite(m.y0) && std::isfinite(det) && std::abs(det) > 1e-12;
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

PixelRect deviceBounds(cairo_t* cr, const Rectangle& local) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return PixelRect::covering(Matrix{m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}.transformRect(local));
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

bool isContainer(const DisplayObject& obj) { return dynamic_cast<const DisplayObjectContainer*>(&obj) != nullptr; }

} // namespace

void DisplayPainter::paint(cairo_t* cr, const DisplayObject& obj, bool applyOwnTransform) {
    if (!cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return;
    paintNode(cr, obj, !applyOwnTransform);
}

void DisplayPainter::paintNode(cairo_t* cr, const DisplayObject& obj, bool asRoot) {
    if (!asRoot && !obj.visible()) return;
    const double alpha = asRoot ? 1.0 : std::min(obj.alpha(), 1.0);
    if (!(alpha > 0)) return;
    cairo_save(cr);
    bool drawable = true;
    if (!asRoot) {
        const cairo_matrix_t local = toCairo(obj.localMatrix());
        cairo_matrix_t full;
        cairo_get_matrix(cr, &full);
        cairo_matrix_multiply(&full, &local, &full);
        drawable = usable(full);
        if (drawable) cairo_set_matrix(cr, &full);
    }
    if (drawable) {
        const bool tinted = !asRoot && !obj.colorTransform().isIdentity();
        if (!obj.filters().empty() || tinted) paintIsolated(cr, obj, alpha, tinted);
        else if (alpha >= 1) paintBody(cr, obj);
        else paintFaded(cr, obj, alpha);
    }
    cairo_restore(cr);
}

void DisplayPainter::paintBody(cairo_t* cr, const DisplayObject& obj) {
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&obj);
    if (container && container->clipRect()) {
        const Rectangle& r = *container->clipRect();
        if (r.isEmpty()) return;
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_clip(cr);
    }
    paintContent(cr, obj, 1.0);
    if (!container) return;
    const auto& kids = container->children();
    // By index, holding each child: drawing must survive content code that edits the tree.
    for (size_t i = 0; i < kids.size(); ++i) {
        const std::shared_ptr<DisplayObject> child = kids[i];
        if (child) paintNode(cr, *child, false);
    }
}

void DisplayPainter::paintContent(cairo_t* cr, const DisplayObject& obj, double alpha) {
    if (const auto* bmp = dynamic_cast<const Bitmap*>(&obj)) {
        bmp->paintWithAlpha(cr, alpha, smoothing_);
    } else if (const auto* text = dynamic_cast<const TextField*>(&obj)) {
        text->paintWithAlpha(cr, alpha);
    } else {
        cairo_save(cr);
        obj.renderContent(cr);
        cairo_restore(cr);
    }
}

void DisplayPainter::paintFaded(cairo_t* cr, const DisplayObject& obj, double alpha) {
    // A lone bitmap or text paints its pixels with the alpha directly: nothing overlaps.
    if (!isContainer(obj) && (dynamic_cast<const Bitmap*>(&obj) || dynamic_cast<const TextField*>(&obj))) {
        paintContent(cr, obj, alpha);
        return;
    }
    // Anything else is composed first, so overlapping parts fade as one.
    const PixelRect area = deviceBounds(cr, obj.getBounds(&obj)).intersect(deviceClip(cr));
    if (area.empty()) return;
    clipDevice(cr, area); // keeps the group surface small
    cairo_push_group(cr);
    paintBody(cr, obj);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void DisplayPainter::paintIsolated(cairo_t* cr, const DisplayObject& obj, double alpha, bool tinted) {
    const Rectangle bounds = obj.getBounds(&obj);
    if (bounds.isEmpty()) return;
    double reach = 0;
    for (const auto& f : obj.filters())
        if (f) reach += std::max(0.0, f->margin());
    const int margin = static_cast<int>(std::ceil(std::min(reach, 4096.0)));

    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // A kept copy sits on whole pixels so that moving the object by whole pixels reuses it.
    const bool snap = cache_ != nullptr;
    const double ox = snap ? std::round(m.x0) : std::floor(m.x0);
    const double oy = snap ? std::round(m.y0) : std::floor(m.y0);
    const double fx = snap ? 0 : m.x0 - ox, fy = snap ? 0 : m.y0 - oy;
    constexpr double far = 1 << 24; // nowhere near any surface; also keeps the int maths safe
    if (!(std::abs(ox) < far && std::abs(oy) < far)) return;
    const PixelRect wanted =
        PixelRect::covering(Matrix{m.xx, m.yx, m.xy, m.yy, fx, fy}.transformRect(bounds)).expanded(margin);
    // Only what can show (plus the filters' reach, which pulls content in from outside).
    const PixelRect visible = deviceClip(cr).shifted(-int(ox), -int(oy)).expanded(margin);
    const PixelRect needed = wanted.intersect(visible);
    if (needed.empty()) return;

    cairo_surface_t* copy = nullptr;
    PixelRect region = needed;
    std::unique_ptr<cairo_surface_t, FilterCache::SurfaceFree> once;
    if (cache_) {
        FilterCache::Entry& e = cache_->slot(obj);
        const FilterCache::Key key{obj.revision(), m.xx, m.yx, m.xy, m.yy, smoothing_, tinted};
        if (!e.surface || !(e.key == key) || !e.region.contains(needed)) {
            e.surface.reset(makeCopy(obj, m.xx, m.yx, m.xy, m.yy, fx, fy, needed, tinted));
            e.key = key;
            e.region = needed;
            cache_->noteRebuild();
        }
        copy = e.surface.get();
        region = e.region;
    } else {
        once.reset(makeCopy(obj, m.xx, m.yx, m.xy, m.yy, fx, fy, needed, tinted));
        copy = once.get();
    }
    if (!copy) return;

    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, copy, ox + region.x, oy + region.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_FAST);
    if (alpha >= 1) cairo_paint(cr);
    else cairo_paint_with_alpha(cr, alpha);
    cairo_set_matrix(cr, &m);
}

cairo_surface_t* DisplayPainter::makeCopy(const DisplayObject& obj, double xx, double yx, double xy, double yy,
                                          double fx, double fy, const PixelRect& region, bool tinted) {
    cairo_surface_t* s = PixelOps::createArgb(region.w, region.h);
    if (!s) return nullptr;
    cairo_t* c = cairo_create(s);
    const cairo_matrix_t m{xx, yx, xy, yy, fx - region.x, fy - region.y};
    cairo_set_matrix(c, &m);
    paintBody(c, obj);
    cairo_destroy(c);
    if (tinted) PixelOps::applyColorTransform(s, obj.colorTransform(), false);
    for (const auto& f : obj.filters())
        if (f) f->apply(s);
    return s;
}

} // namespace platform
