#pragma once
// The pixel floor of a frame: every piece the renderer draws for it (each bitmap, text field and
// vector drawing, and each filtered or tinted object as a whole) rasterised ahead, at the exact
// place and transform it has on the target (the stage through the view), then replayed as plain
// copies. Replaying costs what compositing the frame's pixels must cost and nothing else: each
// copy goes straight to pixman, the compositor under cairo, with no drawing state around it;
// each piece is trimmed to its painted box, the fully opaque part of a large piece is copied
// rather than blended, and the target is cleared only where the first piece (the ground) does
// not cover it outright. That is a real lower bound of what the renderer does, so the ratio of a
// frame's time to its floor's tells what the frame spends on anything but pixels.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/display/Bitmap.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/TextField.hpp"
#include "platform/filters/BitmapFilter.hpp"
#include "platform/render/DirectTarget.hpp"
#include "platform/render/PixelOps.hpp"
#include "platform/render/Renderer.hpp"

namespace bench {

class PixelFloor {
public:
    PixelFloor(int width, int height) : width_(width), height_(height) {}
    ~PixelFloor() { clear(); }
    PixelFloor(const PixelFloor&) = delete;
    PixelFloor& operator=(const PixelFloor&) = delete;

    // Takes the pieces of the stage as it is now, drawn through `view` (stage to target).
    void capture(const platform::DisplayObject& stage, const platform::Matrix& view = {}) {
        clear();
        const cairo_matrix_t root{view.a, view.b, view.c, view.d, view.tx, view.ty};
        visit(stage, root, 1.0, true);
    }

    // Draws the captured frame into `target` (an ARGB surface of the floor's size).
    void replay(cairo_surface_t* target) const {
        clearUncovered(target);
        cairo_surface_flush(target);
        platform::DirectTarget pixels(target);
        for (const Piece& p : pieces_) {
            if (p.opaque.empty()) pixels.over(p.surface, p.painted, p.x, p.y, p.alpha);
            else pixels.over(p.surface, p.painted, p.opaque, p.x, p.y, p.alpha);
        }
        cairo_surface_mark_dirty(target);
    }

    size_t pieces() const { return pieces_.size(); }
    // The pixels the pieces' painted boxes cover, and how many of them are copied outright.
    int64_t paintedPixels() const {
        int64_t n = 0;
        for (const Piece& p : pieces_) n += int64_t(p.painted.w) * p.painted.h;
        return n;
    }
    int64_t opaquePixels() const {
        int64_t n = 0;
        for (const Piece& p : pieces_) n += int64_t(p.opaque.w) * p.opaque.h;
        return n;
    }

private:
    struct Piece {
        cairo_surface_t* surface;
        int x, y;
        double alpha;
        platform::PixelRect painted; // in the piece's own pixels
        platform::PixelRect opaque;  // empty when blended whole
    };
    // Pieces at least this large copy their opaque part (as the renderer does).
    static constexpr int64_t kSplitArea = 128 * 128;

    // Black wherever the first piece, the bottom of the scene, does not cover outright.
    void clearUncovered(cairo_surface_t* target) const {
        const platform::PixelRect whole{0, 0, width_, height_};
        platform::PixelRect covered;
        if (!pieces_.empty() && pieces_.front().alpha >= 1)
            covered = pieces_.front().opaque.shifted(pieces_.front().x, pieces_.front().y).intersect(whole);
        cairo_t* cr = cairo_create(target);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 0, 0, 0);
        if (covered.empty()) {
            cairo_paint(cr);
        } else {
            for (const platform::PixelRect& r : whole.around(covered))
                if (!r.empty()) cairo_rectangle(cr, r.x, r.y, r.w, r.h);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
    }

    void clear() {
        for (Piece& p : pieces_) cairo_surface_destroy(p.surface);
        pieces_.clear();
    }

    void visit(const platform::DisplayObject& obj, const cairo_matrix_t& parent, double parentAlpha, bool root) {
        if (!root && (!obj.visible() || !(obj.alpha() > 0))) return;
        cairo_matrix_t m = parent;
        if (!root) {
            const platform::Matrix l = obj.localMatrix();
            const cairo_matrix_t local{l.a, l.b, l.c, l.d, l.tx, l.ty};
            cairo_matrix_multiply(&m, &local, &parent);
        }
        const double alpha = root ? 1.0 : parentAlpha * std::min(obj.alpha(), 1.0);
        if (!root && (!obj.filters().empty() || !obj.colorTransform().isIdentity())) {
            double reach = 0;
            for (const auto& f : obj.filters())
                if (f) reach += std::max(0.0, f->margin());
            // The whole subtree as one piece: drawn in its parent's space, it applies its own
            // transform, alpha, tint and filters.
            take(obj.getBounds(&obj), m, parent, reach, parentAlpha,
                 [&](cairo_t* cr) { platform::Renderer::renderObject(cr, obj, true); });
            return;
        }
        takeOwnContent(obj, m, alpha);
        if (const auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&obj))
            for (const auto& child : c->children())
                if (child) visit(*child, m, alpha, false);
    }

    void takeOwnContent(const platform::DisplayObject& obj, const cairo_matrix_t& m, double alpha) {
        const platform::Rectangle bounds = obj.contentBounds();
        if (bounds.isEmpty()) return;
        if (const auto* bmp = dynamic_cast<const platform::Bitmap*>(&obj)) {
            take(bounds, m, m, 0, alpha, [&](cairo_t* cr) { bmp->paintWithAlpha(cr, 1.0); });
        } else if (const auto* text = dynamic_cast<const platform::TextField*>(&obj)) {
            take(bounds, m, m, 0, alpha, [&](cairo_t* cr) { text->paintWithAlpha(cr, 1.0); });
        } else {
            take(bounds, m, m, 0, alpha, [&](cairo_t* cr) { obj.renderContent(cr); });
        }
    }

    // Rasterises `draw` (which draws in the space that `drawSpace` maps to the stage) into a
    // piece covering `bounds` through `m`, grown by `margin`; a piece with no paint is left out.
    template <class Draw>
    void take(const platform::Rectangle& bounds, const cairo_matrix_t& m, const cairo_matrix_t& drawSpace,
              double margin, double alpha, Draw draw) {
        double xs[4] = {bounds.x, bounds.right(), bounds.x, bounds.right()};
        double ys[4] = {bounds.y, bounds.y, bounds.bottom(), bounds.bottom()};
        double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
        for (int i = 0; i < 4; ++i) {
            cairo_matrix_transform_point(&m, &xs[i], &ys[i]);
            x0 = std::min(x0, xs[i]), x1 = std::max(x1, xs[i]);
            y0 = std::min(y0, ys[i]), y1 = std::max(y1, ys[i]);
        }
        const int left = std::max(0, int(std::floor(x0 - margin)) - 1);
        const int top = std::max(0, int(std::floor(y0 - margin)) - 1);
        const int right = std::min(width_, int(std::ceil(x1 + margin)) + 1);
        const int bottom = std::min(height_, int(std::ceil(y1 + margin)) + 1);
        if (right <= left || bottom <= top) return;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, right - left, bottom - top);
        cairo_t* cr = cairo_create(s);
        cairo_translate(cr, -left, -top);
        cairo_transform(cr, &drawSpace);
        draw(cr);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        const platform::PixelRect painted = platform::PixelOps::paintedArea(s);
        if (painted.empty()) {
            cairo_surface_destroy(s);
            return;
        }
        const bool large = int64_t(painted.w) * painted.h >= kSplitArea;
        const platform::PixelRect opaque = large ? platform::PixelOps::opaqueArea(s) : platform::PixelRect{};
        pieces_.push_back({s, left, top, alpha, painted, opaque});
    }

    int width_, height_;
    std::vector<Piece> pieces_;
};

} // namespace bench
