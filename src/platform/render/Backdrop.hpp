#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/geom/Matrix.hpp"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class Bitmap;
class DisplayObject;
class DisplayObjectContainer;
class Stage;

// The bottom of the scene kept as pixels between frames. A battle's ground is a full-screen
// picture (with the overlay that takes clicks on it) under everything else, and redrawing it
// over a cleared target costs far more than copying it ready-made: so the first child on the
// stage's drawing path that did not change since the last frame is drawn once, over black,
// into a copy of the target, and each frame starts from that copy instead.
//
// The drawing path goes down through the first drawn children (children before them add nothing
// to the picture: hidden, or empty) of plain containers (visible, opaque,
// unfiltered, untinted, untransformed, drawing nothing of their own, clipped to no less than the
// target): what such a first child draws is the very first thing drawn, over the cleared target.
class Backdrop {
public:
    Backdrop(int width, int height);
    // The stage is drawn onto the target through `stageToTarget` (a scale and an offset).
    void setView(const Matrix& stageToTarget) { view_ = stageToTarget; }
    ~Backdrop();
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;

    // The object that is unchanged since the last frame and can be kept; null when there is none.
    const DisplayObject* pick(const Stage& stage);

    // The one plain bitmap `obj` draws, down through plain containers that draw nothing else
    // (these may be scaled in proportion and moved, as a backdrop is to cover a screen of
    // another shape); null when it draws anything more. Such a bottom costs no more to draw
    // than to copy.
    const Bitmap* loneBitmap(const DisplayObject& obj) const;
    // The plain bitmap drawn first of all on the stage, whether or not it changed, down through
    // the same containers, and its own space to the target in `toTarget`; null when the first
    // thing drawn is anything else. What it covers outright needs no clearing under it.
    const Bitmap* bottomBitmap(const Stage& stage, Matrix* toTarget = nullptr) const;
    // Whether the copy shows `obj` as it is now.
    bool holds(const DisplayObject& obj) const;
    // A cleared surface to draw `obj` into; it is held from then on (until it changes).
    cairo_surface_t* beginDrawing(const DisplayObject& obj);
    void forget();
    // Forgets, and gives back the copy's memory.
    void release();
    cairo_surface_t* surface() const { return surface_; }
    size_t rebuilds() const { return rebuilds_; }

private:
    // A container on the drawing path, untransformed (the kept copy is drawn through the view).
    const DisplayObjectContainer* plainContainer(const DisplayObject& o) const;
    // The same, or with `scaled` also scaled in proportion and moved; `toTarget` maps its
    // parent's space to the target.
    const DisplayObjectContainer* placedContainer(const DisplayObject& o, const Matrix& toTarget, bool scaled) const;

    struct Seen {
        const DisplayObject* obj;
        std::weak_ptr<void> life;
        uint64_t revision;
    };
    int width_, height_;
    Matrix view_;
    cairo_surface_t* surface_ = nullptr;
    std::vector<Seen> path_;  // the drawing path's first children as they were last frame
    std::vector<Seen> spare_; // the list the next frame's path is written into
    Seen held_{nullptr, {}, 0};
    size_t rebuilds_ = 0;
};

} // namespace platform
