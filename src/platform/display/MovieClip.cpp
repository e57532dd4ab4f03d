/*
 * Keeps a list of drawn frames and one current number, and shows that frame's art over the
 * sprite's own graphics. Every jump ends in gotoAndStop, which clamps the number, invalidates if
 * it changed and runs the frame's setup. Bounds, hit tests and rendering combine the two graphics,
 * and manage with the sprite's alone when no frame exists.
 */
#include "platform/display/MovieClip.hpp"

#include <algorithm>

namespace platform {

int MovieClip::addFrame(const std::function<void(Graphics&)>& draw, FrameSetup onEnter) {
    FrameData frame;
    if (draw) draw(frame.graphics);
    frames_.push_back(std::move(frame));
    frames_.back().onEnter = std::move(onEnter);
    const int number = static_cast<int>(frames_.size());
    // The first frame is shown as soon as it exists, setup included.
    if (number == current_) {
        // Only the sprite's own graphics reports changes through a callback; a frame's does not,
        // so the clip is invalidated by hand.
        invalidate();
        enterFrame(number);
    }
    return number;
}

int MovieClip::totalFrames() const { return std::max(1, static_cast<int>(frames_.size())); }

size_t MovieClip::framesDrawingNumbers() const {
    size_t n = 0;
    for (const FrameData& frame : frames_) n += frame.graphics.drawingNumbers();
    return n;
}

void MovieClip::gotoAndStop(int frame) {
    frame = std::clamp(frame, 1, totalFrames());
    if (frame != current_) {
        current_ = frame;
        invalidate();
    }
    enterFrame(frame);
}

// With 3 frames, a call on frame 3 asks for 4, is clamped to 3 and runs that setup again without
// invalidating.
void MovieClip::nextFrame() { gotoAndStop(current_ + 1); }
void MovieClip::prevFrame() { gotoAndStop(current_ - 1); }

void MovieClip::enterFrame(int frame) {
    if (frame < 1 || frame > static_cast<int>(frames_.size())) return;
    // Copied: the setup may add frames (moving the list) or drop the last reference to this clip.
    FrameSetup setup = frames_[frame - 1].onEnter;
    if (!setup) return;
    // Keeps a shared clip alive until the setup returns.
    auto hold = weak_from_this().lock();
    setup(*this);
}

// The pointer leads into frames_, so it must not be kept across an addFrame, which may move the
// list.
const Graphics* MovieClip::currentGraphics() const {
    if (current_ < 1 || current_ > static_cast<int>(frames_.size())) return nullptr;
    return &frames_[current_ - 1].graphics;
}

Rectangle MovieClip::contentBounds() const {
    const Rectangle own = graphics().bounds();
    const Graphics* g = currentGraphics();
    return g ? own.unite(g->bounds()) : own;
}

bool MovieClip::hitContent(double lx, double ly) const {
    if (graphics().hitTest(lx, ly)) return true;
    const Graphics* g = currentGraphics();
    return g && g->hitTest(lx, ly);
}

void MovieClip::renderContent(cairo_t* cr) const {
    graphics().replay(cr);
    if (const Graphics* g = currentGraphics()) g->replay(cr);
}

bool MovieClip::vectorContent(VectorContent& out) const {
    out.add(&graphics());
    out.add(currentGraphics());
    return true;
}

} // namespace platform
