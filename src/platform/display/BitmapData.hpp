#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/geom/ColorTransform.hpp"
#include "platform/geom/Matrix.hpp"
#include "platform/geom/Rectangle.hpp"
#include "platform/render/PixelRect.hpp"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class DisplayObject;
class BitmapFilter;
class SharpenBudget;

// Transparent 32-bit pixels (ARGB, premultiplied, as cairo keeps them) on a cairo image surface.
// A bitmap made with transparent = false is opaque (a cairo RGB24 surface): its alpha always
// reads 255 and it composites as a plain copy, which is what full-screen backgrounds want.
class BitmapData {
public:
    // width and height are clamped to 1..8192; `fill` is 0xAARRGGBB (unpremultiplied).
    BitmapData(int width, int height, bool transparent = true, uint32_t fill = 0x00000000);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    // Transparent pixels in memory owned by someone else (a window's own surface, say): `width`
    // x `height` pixels laid out as cairo's ARGB32, rows `stride` bytes apart. The memory must
    // outlive the bitmap, or the bitmap must let go of it first. Null when cairo cannot draw
    // into it (a stride it does not take, a size out of range).
    static std::unique_ptr<BitmapData> over(unsigned char* pixels, int width, int height, int stride);
    // Whether the pixels are someone else's (see over()).
    bool borrowed() const { return borrowed_; }
    // Stops using borrowed pixels before their memory goes: the bitmap keeps its size on pixels
    // of its own, clear, which nothing has drawn yet. Nothing for a bitmap that owns its pixels.
    void letGo();

    int width() const { return width_; }
    int height() const { return height_; }
    Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }
    bool transparent() const { return transparent_; }
    std::shared_ptr<BitmapData> clone() const;

    // Unpremultiplied 0xAARRGGBB.
    uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, uint32_t argb);
    void fillRect(const Rectangle& r, uint32_t argb);
    void clear() { fillRect(rect(), 0); }

    // Renders a display object (and its subtree) into this bitmap through `matrix` (object space
    // -> bitmap space) and an optional colour transform, blending over what is there.
    void draw(const DisplayObject& source, const Matrix& matrix = {},
              const std::optional<ColorTransform>& ct = std::nullopt, bool smoothing = true);
    // Draws another bitmap through a transform, alpha-blended.
    void drawBitmap(const BitmapData& source, const Matrix& matrix = {},
                    const std::optional<ColorTransform>& ct = std::nullopt, bool smoothing = true);
    // Copies `sourceRect` of `source` to `dest` (whole pixels); with mergeAlpha it blends over,
    // else replaces (alpha included).
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, Point dest, bool mergeAlpha = true);
    // Applies a filter to `sourceRect` of `source`, writing the result at `dest`. The filter's
    // reach (a glow's halo) is written around `dest` too, replacing what was there.
    void applyFilter(const BitmapData& source, const Rectangle& sourceRect, Point dest, const BitmapFilter& filter);
    void applyColorTransform(const Rectangle& r, const ColorTransform& ct);

    // While locked, owners are not told of changes; unlock tells them once. Every change bumps
    // revision() and invalidates the Bitmaps showing this data (so their cached copies redo).
    void lock();
    void unlock();
    bool locked() const { return lockDepth_ > 0; }
    uint64_t revision() const { return revision_; }

    bool savePng(const std::string& path) const;
    cairo_surface_t* surface() const { return surface_; }
    // Call after writing to surface() directly.
    void markChanged();
    // The pixels mirrored left to right, made on first use and remade after a change; used to
    // draw mirrored bitmaps (scaleX -1) as plain copies. Null when memory is short.
    cairo_surface_t* mirroredSurface() const;
    // The smallest rectangle holding every pixel with any paint (empty when all are clear),
    // found once per change of the pixels: copies of frames with clear margins, or of a
    // canvas nobody drew on, composite only what shows.
    PixelRect paintedArea() const;
    // A rectangle of pixels that are all fully opaque (see PixelOps::opaqueArea), found once
    // per change of the pixels: over it a copy needs no blending.
    PixelRect opaqueArea() const;

    // How to draw this picture again at another scale: into a cleared bitmap, `scale` of its
    // pixels to one of this one's. Pictures made from vector art keep their drawing, so that a
    // screen drawn at its own resolution shows them sharp rather than resampled. Any later write
    // to the pixels makes the drawing stale: it is not used from then on.
    using Redraw = std::function<void(BitmapData& into, double scale)>;
    void setRedraw(Redraw redraw);
    // The same for a drawing that can be made in part: `into` is to hold the pixels of the whole
    // picture at `scale` from (left, top) on. A picture larger than the screen then keeps only
    // what the screen shows of it (see sharpAt).
    using PartRedraw = std::function<void(BitmapData& into, double scale, int left, int top)>;
    void setPartRedraw(PartRedraw redraw);
    bool redrawable() const { return redraw_ && redrawVersion_ == pixelVersion_; }
    // Whether the picture can be drawn anew in part.
    bool redrawableInPart() const { return redrawable() && inPart_; }
    // The picture drawn anew at `scale` (ceil(width * scale) by ceil(height * scale) pixels, at
    // most kMaxSharpPixels), kept until another scale is asked for or the pixels change. Null
    // when there is no drawing to redo, at a scale of about 1, or when `budget` (if any) says
    // there is no time left in this frame.
    // With `needed` (pixels of the whole picture at that scale) a picture that can be drawn in
    // part holds no more than that: the part kept is drawn again only when what is needed
    // reaches past it, and then holds both (a picture that moves back and forth is not drawn
    // anew at every step). sharpArea() tells where the pixels given lie in the whole picture.
    const BitmapData* sharpAt(double scale, SharpenBudget* budget,
                              const std::optional<PixelRect>& needed = std::nullopt) const;
    // The scale sharpAt(scale) draws at: `scale`, or less where the picture would pass the
    // largest kept one.
    double sharpScaleFor(double scale) const;
    // The whole picture's pixels at sharpScaleFor(scale), from (0, 0).
    PixelRect sharpWhole(double scale) const;
    // Where the picture sharpAt last gave lies in the whole picture at its scale.
    const PixelRect& sharpArea() const { return sharpArea_; }
    // Pictures drawn anew cost the square of the scale in memory: those not asked for in the
    // last `renders` renders (a hidden screen's backdrop, the frames of a scale no longer shown)
    // are let go, to be drawn again when next asked for. Called by the renderer after each render.
    static void releaseIdleSharp(uint64_t renders);
    // The memory the pictures drawn anew hold now, in bytes.
    static size_t sharpBytes();
    // The scale the picture sharpAt last gave is drawn at.
    double sharpScale() const { return sharpScale_; }

    // Drawn anew, this picture is `base`'s drawn anew but for the pixels in `moving` (this
    // picture's own; the two share their top-left corner and their drawing's scale, and `base`
    // is no larger). A frame of an animation that moves a small part of a still picture (a door
    // in a wall) then holds only that part at a screen's scale, shown over the one picture of
    // the whole, instead of a whole picture of its own. For pictures that can be drawn anew in
    // part and agree outside `moving`; writing to either ends it.
    void setStillBase(std::shared_ptr<const BitmapData> base, const PixelRect& moving);
    // The still picture this one is drawn anew over, while that holds (else null).
    const BitmapData* stillBase() const;
    // Where this picture differs from its still base, in its own pixels.
    const PixelRect& movingPart() const { return moving_; }
    static constexpr int64_t kMaxSharpPixels = int64_t(4096) * 4096;

private:
    friend class Bitmap;
    void attach(DisplayObject* owner);
    void detach(DisplayObject* owner);
    void changed();
    void keepRedraw(PartRedraw redraw, bool inPart);
    bool shownBy(const DisplayObject& tree) const;

    BitmapData(int width, int height, cairo_surface_t* borrowedSurface);

    int width_, height_;
    bool transparent_;
    bool borrowed_ = false;
    cairo_surface_t* surface_;
    std::vector<DisplayObject*> owners_; // Bitmaps showing this data (they detach when they go)
    uint64_t pixelVersion_ = 0;          // bumped on every write, locked or not
    mutable cairo_surface_t* mirrored_ = nullptr;
    mutable uint64_t mirroredVersion_ = 0;
    mutable PixelRect painted_;
    mutable uint64_t paintedVersion_ = UINT64_MAX; // the pixel version painted_ was found for
    mutable PixelRect opaque_;
    mutable uint64_t opaqueVersion_ = UINT64_MAX; // the pixel version opaque_ was found for
    PartRedraw redraw_;
    bool inPart_ = false; // redraw_ honours left and top
    uint64_t redrawVersion_ = 0;
    mutable std::unique_ptr<BitmapData> sharp_;
    mutable double sharpScale_ = 0;
    mutable PixelRect sharpArea_;
    mutable uint64_t sharpVersion_ = 0;
    mutable uint64_t sharpUsed_ = 0; // the render that last asked for it
    std::shared_ptr<const BitmapData> stillBase_;
    PixelRect moving_;
    uint64_t stillSetAt_ = 0;     // this picture's version when the still base was set
    uint64_t stillBaseAt_ = 0;    // the still base's version then
    int lockDepth_ = 0;
    bool pendingChange_ = false;
    uint64_t revision_ = 1;
};

} // namespace platform
