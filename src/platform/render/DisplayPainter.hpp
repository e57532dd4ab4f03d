#pragma once
#include <cstdint>
#include "platform/geom/Matrix.hpp"
#include "platform/geom/Rectangle.hpp"
#include "platform/render/PixelRect.hpp"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class Bitmap;
class BitmapData;
class DamageTracker;
class DirectTarget;
class DisplayObject;
class FilterCache;
class SharpenBudget;
class VectorCache;
struct VectorContent;

// Walks a display subtree and draws it with cairo: each visible object through its transform,
// alpha, clipping rectangle (containers), colour transform and filters; its own content first,
// then its children in order.
//
// Objects with filters or a colour transform are drawn into an off-screen copy first. With a
// cache the copy is kept between frames (and snapped to whole pixels so that it stays valid
// while the object moves); without one it is made afresh, at the exact position.
//
// With a vector cache, vector content is copied from kept rasters where it can be (see
// VectorCache). With a direct target, whole-pixel copies (those rasters, bitmaps at unit scale,
// text) drawn straight onto the target are made through it. The transform to the target is
// tracked here and given to cairo only where something is drawn, node kinds are told by their
// tag and children are walked through plain pointers, so a plain bitmap leaf costs a tag check
// and a copy, and the many containers of a scene cost little.
class DisplayPainter {
public:
    // Bitmap copies at least this large are worth the look at their opaque part (a few more
    // calls into pixman against half the cost per opaque pixel).
    static constexpr int64_t kSplitCopyArea = 128 * 128;

    DisplayPainter(FilterCache* cache, bool smoothing, VectorCache* rasters = nullptr, DirectTarget* direct = nullptr)
        : cache_(cache), rasters_(rasters), direct_(direct), smoothing_(smoothing) {}

    // With applyOwnTransform false the object is drawn as a root: its own position, scale,
    // rotation, alpha, visibility and colour transform are ignored (its filters are not).
    void paint(cairo_t* cr, const DisplayObject& obj, bool applyOwnTransform);
    // Bitmaps that can be drawn anew (see BitmapData::sharpAt) are shown from their picture at
    // `scale` (the target's pixels to one stage unit), made within `budget`.
    void sharpenWithin(SharpenBudget* budget, double scale) {
        budget_ = budget;
        sharpScale_ = scale;
    }
    // The target's own pixels. A bitmap drawn anew for the target's scale whose picture is larger
    // than the target keeps only what the target shows of it. Unset, pictures are kept whole.
    void trimSharpTo(const PixelRect& target) { trimTo_ = target; }

    // The pixels a bitmap is shown from when drawn through `toDevice` (its own pixels, or its
    // picture drawn anew for the scale, which this may make) and where they are drawn: through
    // `toDevice` of the result. Null pixels: nothing of it shows. A part of a picture drawn anew
    // over its still base (see BitmapData::setStillBase) comes with that base's picture, drawn
    // first through `baseToDevice` everywhere but the `hole` (in its own pixels) that the part
    // fills.
    struct Shown {
        Shown() = default;
        Shown(const BitmapData* pixels, const Matrix& to) : data(pixels), toDevice(to) {}
        const BitmapData* data = nullptr;
        Matrix toDevice;
        const BitmapData* base = nullptr;
        Matrix baseToDevice;
        PixelRect hole;
    };
    Shown shownPixels(const Bitmap& bitmap, const Matrix& toDevice) const;

    // Leaves `obj` (and its subtree) out: it is on the target already.
    void skip(const DisplayObject* obj) { skip_ = obj; }
    // Leaves out what the tracker found wholly outside `area` (the cairo clip is set to it).
    void cullOutside(const DamageTracker* tracker, const PixelRect& area) {
        cull_ = tracker;
        cullArea_ = area;
    }

private:
    // `toDevice` maps the object's own space to the target: cairo's matrix is not kept in step
    // and is set by whatever draws.
    void paintNode(cairo_t* cr, const DisplayObject& obj, const Matrix& toParent, bool asRoot);
    void paintBody(cairo_t* cr, const DisplayObject& obj, const Matrix& toDevice);
    void paintContent(cairo_t* cr, const DisplayObject& obj, const Matrix& toDevice, double alpha);
    void paintBitmap(cairo_t* cr, const Bitmap& bitmap, const Matrix& toDevice, double alpha);
    // The picture drawn anew of a bitmap copied pixel for pixel at (left, top) whose data is
    // drawn anew over a still base: the base's picture and its own moving part.
    Shown overStillBase(const BitmapData& data, const BitmapData& base, double scale, const Matrix& toDevice,
                        int left, int top) const;
    // Copies `part` of the pixels (those of `data` shown through `toDevice`) onto the direct
    // target with their corner at (x, y); false when the target cannot take them.
    bool copyDirect(cairo_surface_t* pixels, const PixelRect& part, const BitmapData& data, const Matrix& toDevice,
                    int x, int y, double alpha);
    // A still base's picture, all but the hole that the part over it fills.
    void paintAround(cairo_t* cr, const BitmapData& base, const Matrix& toDevice, const PixelRect& hole,
                     double alpha);
    // Paints vector content from a kept raster; false when it has to be drawn directly.
    bool paintRaster(cairo_t* cr, const VectorContent& content, const Matrix& toDevice, double alpha);
    // Narrows the direct target's clip to a clip rectangle, or stops direct copies and vector
    // rasters under it when it does not fall on whole pixels.
    void enterClip(const Matrix& toDevice, const Rectangle& clip);
    void paintFaded(cairo_t* cr, const DisplayObject& obj, const Matrix& toDevice, double alpha);
    void paintIsolated(cairo_t* cr, const DisplayObject& obj, const Matrix& toDevice, double alpha, bool tinted);
    cairo_surface_t* makeCopy(const DisplayObject& obj, const Matrix& linear, const PixelRect& region, bool tinted);

    FilterCache* cache_;
    VectorCache* rasters_;
    DirectTarget* direct_; // null where cairo's state is more than a whole-pixel clip
    const DisplayObject* skip_ = nullptr;
    const DamageTracker* cull_ = nullptr;
    PixelRect cullArea_;
    SharpenBudget* budget_ = nullptr;
    double sharpScale_ = 1;
    PixelRect trimTo_; // empty: sharp pictures are kept whole
    bool smoothing_;
};

} // namespace platform
