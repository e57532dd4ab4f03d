#pragma once

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class DisplayObject;
class FilterCache;
struct PixelRect;

// Walks a display subtree and draws it with cairo: each visible object through its transform,
// alpha, clipping rectangle (containers), colour transform and filters; its own content first,
// then its children in order.
//
// Objects with filters or a colour transform are drawn into an off-screen copy first. With a
// cache the copy is kept between frames (and snapped to whole pixels so that it stays valid
// while the object moves); without one it is made afresh, at the exact position.
class DisplayPainter {
public:
    DisplayPainter(FilterCache* cache, bool smoothing) : cache_(cache), smoothing_(smoothing) {}

    // With applyOwnTransform false the object is drawn as a root: its own position, scale,
    // rotation, alpha, visibility and colour transform are ignored (its filters are not).
    void paint(cairo_t* cr, const DisplayObject& obj, bool applyOwnTransform);

private:
    void paintNode(cairo_t* cr, const DisplayObject& obj, bool asRoot);
    void paintBody(cairo_t* cr, const DisplayObject& obj);
    void paintContent(cairo_t* cr, const DisplayObject& obj, double alpha);
    void paintFaded(cairo_t* cr, const DisplayObject& obj, double alpha);
    void paintIsolated(cairo_t* cr, const DisplayObject& obj, double alpha, bool tinted);
    cairo_surface_t* makeCopy(const DisplayObject& obj, double xx, double yx, double xy, double yy, double fx,
                              double fy, const PixelRect& region, bool tinted);

    FilterCache* cache_;
    bool smoothing_;
};

} // namespace platform
