#pragma once
#include <cstdint>

#include "platform/geom/ColorTransform.hpp"
#include "platform/render/PixelRect.hpp"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// Pixel conversions and per-pixel passes over cairo image surfaces. Cairo keeps ARGB32 pixels
// premultiplied; the game's colours (getPixel32, colour transforms, colour matrices) are
// unpremultiplied, so every pass converts on the way in and out.
class PixelOps {
public:
    static uint32_t premultiply(uint32_t argb) {
        const uint32_t a = argb >> 24;
        if (a == 255) return argb;
        if (a == 0) return 0;
        auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
        return (a << 24) | (mul((argb >> 16) & 255) << 16) | (mul((argb >> 8) & 255) << 8) | mul(argb & 255);
    }
    static uint32_t unpremultiply(uint32_t p) {
        const uint32_t a = p >> 24;
        if (a == 255) return p;
        if (a == 0) return 0;
        auto div = [a](uint32_t c) {
            const uint32_t v = (c * 255 + a / 2) / a;
            return v > 255 ? 255u : v;
        };
        return (a << 24) | (div((p >> 16) & 255) << 16) | (div((p >> 8) & 255) << 8) | div(p & 255);
    }
    static uint8_t clampByte(double v) {
        if (!(v > 0)) return 0; // also catches NaN
        if (v >= 255) return 255;
        return static_cast<uint8_t>(v + 0.5);
    }

    // Applies `ct` to the pixels of [x, x+w) x [y, y+h) (clipped to the surface). With
    // `touchTransparent` false, fully transparent pixels stay transparent (an object's colour
    // transform changes what is drawn, not the empty space around it).
    static void applyColorTransform(cairo_surface_t* surface, int x, int y, int w, int h,
                                    const ColorTransform& ct, bool touchTransparent);
    static void applyColorTransform(cairo_surface_t* surface, const ColorTransform& ct, bool touchTransparent);

    // The smallest rectangle of an ARGB32 image surface holding every pixel with any paint
    // (empty when there is none); the whole surface for other formats.
    static PixelRect paintedArea(cairo_surface_t* surface);
    // A rectangle of pixels that are all fully opaque (empty when there is none to be found):
    // the band of rows around the middle whose opaque runs through the middle column overlap
    // the most. Not always the largest such rectangle, but that of a backdrop with soft edges.
    static PixelRect opaqueArea(cairo_surface_t* surface);

    // The smallest rectangle of `a`'s pixels holding every one that differs from the pixel of
    // `b` at the same place (b's pixels past its own size count as clear; b no larger than a),
    // empty when they are the same. Both ARGB32 image surfaces; a's whole area otherwise.
    static PixelRect differingArea(cairo_surface_t* a, cairo_surface_t* b);

    // Creates a cleared ARGB32 image surface (null when the size is unusable or memory is short).
    static cairo_surface_t* createArgb(int w, int h);
};

} // namespace platform
