#pragma once
#include "platform/render/PixelRect.hpp"

typedef struct _cairo_surface cairo_surface_t;
typedef union pixman_image pixman_image_t;

namespace platform {

// The pixels of the surface a frame is drawn into, for copying whole-pixel images onto it
// straight through pixman, the library cairo itself composites with: a plain copy of a small
// image costs several times less that way than as a cairo paint, and the result is the same
// (the same pixman operation on the same pixels). Cairo's image surfaces draw immediately, so
// such copies and cairo's own drawing can be mixed freely; the owner flushes the surface before
// the frame and marks it dirty after.
//
// Copies are limited to a clip of whole pixels, which stands for cairo's clip while that is a
// pixel-aligned rectangle (the painter draws through cairo wherever it is anything else).
class DirectTarget {
public:
    explicit DirectTarget(cairo_surface_t* target);
    DirectTarget(const DirectTarget&) = delete;
    DirectTarget& operator=(const DirectTarget&) = delete;

    // False when the surface is not an image that pixman can write (then nothing is copied).
    bool usable() const { return image_ != nullptr; }
    const PixelRect& clip() const { return clip_; }
    void setClip(const PixelRect& r) { clip_ = r; }

    // Composites the image `source` over the target with its top-left corner at device pixel
    // (x, y), faded by `alpha`, within the clip. False (and nothing drawn) when `source` is not
    // an image surface pixman can read.
    bool over(cairo_surface_t* source, int x, int y, double alpha);
    // The same for the `part` of `source` only (in its own pixels), the source's top-left
    // corner still at (x, y): what lies outside the part is clear and costs nothing to skip.
    bool over(cairo_surface_t* source, const PixelRect& part, int x, int y, double alpha);
    // The same again, where `opaque` (in the source's pixels) holds only fully opaque pixels:
    // unfaded, those are copied rather than blended (OVER an opaque pixel gives that pixel),
    // which costs half as much for a large backdrop.
    bool over(cairo_surface_t* source, const PixelRect& part, const PixelRect& opaque, int x, int y, double alpha);

    // The pixman image on a cairo image surface's pixels, made once and kept with the surface
    // (null for other surfaces and formats).
    static pixman_image_t* imageOf(cairo_surface_t* surface);

private:
    bool composite(cairo_surface_t* source, pixman_image_t* src, const PixelRect& part, int x, int y, double alpha,
                   bool copy = false);

    pixman_image_t* image_;
    PixelRect clip_;
};

} // namespace platform
