#pragma once
#include <cstdint>

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// A filter applied to a rendered copy of an object. Filters are immutable once made: to change
// one, make a new one and set the object's filter list again.
class BitmapFilter {
public:
    virtual ~BitmapFilter() = default;
    // How far the filter's output reaches past the input's bounds on each side, in pixels.
    virtual double margin() const { return 0; }
    // Applies the filter in place to an ARGB32 image surface (premultiplied pixels). The caller
    // leaves margin() pixels of transparent room around the content.
    virtual void apply(cairo_surface_t* surface) const = 0;
};

} // namespace platform

// The concrete filters, so that including this header keeps giving all of them.
#include "platform/filters/BlurFilter.hpp"
#include "platform/filters/ColorMatrixFilter.hpp"
#include "platform/filters/GlowFilter.hpp"
