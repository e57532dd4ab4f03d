/*
 * Copies pixels from one cairo image surface onto another by calling pixman on their shared
 * memory. Each public copy first gets a pixman view of the source, then cuts the requested part to
 * the source's size. It ends in one routine that cuts the result to the clip and composites it.
 * Views stay attached to their surfaces and fade masks sit in a small static table, so repeated
 * copies allocate little. A false result means nothing was drawn and the caller must paint another
 * way.
 */
#include "platform/render/DirectTarget.hpp"

#include <cairo.h>
#include <pixman.h>

namespace platform {

namespace {

// Only the address matters: cairo finds the attached image by it, so there must be just one such
// object.
const cairo_user_data_key_t kPixmanKey{};

void unrefImage(void* image) { pixman_image_unref(static_cast<pixman_image_t*>(image)); }

// The mask cairo uses to fade a paint: a solid alpha, converted to 16 bits as cairo does.
// Fades come in few values from frame to frame (a tween's steps, a half-faded overlay), so the
// last few masks are kept for the whole run instead of being made for every copy; the caller
// does not release what it gets.
pixman_image_t* fadeMask(double alpha) {
    // Adding 0.5 rounds to nearest: an alpha of 0.5 gives 32768.
    const auto level = static_cast<uint16_t>(alpha * 65535.0 + 0.5);
    struct Kept {
        uint16_t level = 0;
        pixman_image_t* mask = nullptr;
    };
    static Kept kept[16];
    static unsigned next = 0;
    // The null test matters because an unused slot also has level 0.
    for (const Kept& k : kept)
        if (k.mask && k.level == level) return k.mask;
    // Slots are reused in turn, so a seventeenth distinct level replaces the first.
    Kept& slot = kept[next++ % 16];
    if (slot.mask) pixman_image_unref(slot.mask);
    const pixman_color_t c{0, 0, 0, level};
    slot = {level, pixman_image_create_solid_fill(&c)};
    return slot.mask;
}

} // namespace

DirectTarget::DirectTarget(cairo_surface_t* target) : image_(imageOf(target)) {
    if (image_) clip_ = {0, 0, pixman_image_get_width(image_), pixman_image_get_height(image_)};
}

pixman_image_t* DirectTarget::imageOf(cairo_surface_t* surface) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return nullptr;
    // A view made earlier still points at the same pixels, so later drawing into the surface shows
    // through it.
    if (auto* kept = static_cast<pixman_image_t*>(cairo_surface_get_user_data(surface, &kPixmanKey))) return kept;
    pixman_format_code_t format;
    switch (cairo_image_surface_get_format(surface)) {
    case CAIRO_FORMAT_ARGB32: format = PIXMAN_a8r8g8b8; break;
    case CAIRO_FORMAT_RGB24: format = PIXMAN_x8r8g8b8; break;
    default: return nullptr;
    }
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    if (!data) return nullptr;
    pixman_image_t* image =
        pixman_image_create_bits(format, cairo_image_surface_get_width(surface),
                                 cairo_image_surface_get_height(surface), data, cairo_image_surface_get_stride(surface));
    if (!image) return nullptr;
    // From here the surface owns the image and unrefs it when destroyed; callers must not release
    // it.
    if (cairo_surface_set_user_data(surface, &kPixmanKey, image, unrefImage) != CAIRO_STATUS_SUCCESS) {
        pixman_image_unref(image);
        return nullptr;
    }
    return image;
}

bool DirectTarget::over(cairo_surface_t* source, int x, int y, double alpha) {
    if (!image_) return false;
    pixman_image_t* src = imageOf(source);
    if (!src) return false;
    return composite(source, src, {0, 0, pixman_image_get_width(src), pixman_image_get_height(src)}, x, y, alpha);
}

bool DirectTarget::over(cairo_surface_t* source, const PixelRect& part, int x, int y, double alpha) {
    if (!image_) return false;
    pixman_image_t* src = imageOf(source);
    if (!src) return false;
    const PixelRect inside =
        part.intersect({0, 0, pixman_image_get_width(src), pixman_image_get_height(src)});
    return composite(source, src, inside, x, y, alpha);
}

bool DirectTarget::over(cairo_surface_t* source, const PixelRect& part, const PixelRect& opaque, int x, int y,
                        double alpha) {
    if (!image_) return false;
    pixman_image_t* src = imageOf(source);
    if (!src) return false;
    const PixelRect inside = part.intersect({0, 0, pixman_image_get_width(src), pixman_image_get_height(src)});
    // A fade makes even opaque pixels translucent, so below full alpha everything is blended.
    const PixelRect solid = alpha >= 1 ? opaque.intersect(inside) : PixelRect{};
    if (solid.empty()) return composite(source, src, inside, x, y, alpha);
    // What lies around the opaque part is blended; the opaque part is copied.
    for (const PixelRect& edge : inside.around(solid)) composite(source, src, edge, x, y, alpha);
    // The solid part is non-empty only at full alpha, where no mask is needed, so none of these
    // copies can fail.
    return composite(source, src, solid, x, y, alpha, true);
}

bool DirectTarget::composite(cairo_surface_t* source, pixman_image_t* src, const PixelRect& part, int x, int y,
                             double alpha, bool copy) {
    const PixelRect at = part.shifted(x, y).intersect(clip_);
    // Nothing to draw counts as success; the negated test also catches a NaN alpha.
    if (at.empty() || !(alpha > 0)) return true;
    pixman_image_t* mask = alpha < 1 ? fadeMask(alpha) : nullptr;
    if (alpha < 1 && !mask) return false; // out of memory: cairo paints it
    cairo_surface_flush(source);
    // Subtracting the origin turns target pixels back into source pixels: with x = -10 and the
    // clip starting at 0, reading starts at source column 10.
    pixman_image_composite32(copy ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, src, mask, image_, at.x - x, at.y - y, 0, 0, at.x,
                             at.y, at.w, at.h);
    return true;
}

} // namespace platform
