/*
 * Works out how a fixed-size stage is placed in a window and converts points between the two. The
 * constructor forces the sizes to at least one and runs place() once, which derives the scale and
 * offset first and then the picture size, matrix, clip and visible area from them. The point
 * conversions use that same scale and offset, so pointer and picture agree.
 */
#include "platform/host/StageView.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A minimised window can report 0 x 0; one pixel keeps every ratio finite.
StageView::Size atLeastOne(StageView::Size s) { return {std::max(1, s.width), std::max(1, s.height)}; }

// Needs low <= high; the sizes passed in are at least 1, so that holds, and a very thin stage
// still gets one pixel.
int roundedWithin(double v, int low, int high) { return std::clamp(static_cast<int>(std::lround(v)), low, high); }

} // namespace

StageView::StageView(Size stage, Size drawable, Size window, Fit fit)
    : stage_(atLeastOne(stage)), drawable_(atLeastOne(drawable)), window_(atLeastOne(window)), fit_(fit) {
    place();
}

void StageView::place() {
    const double dw = drawable_.width, dh = drawable_.height;
    if (fit_ == Fit::Exact) {
        scaleX_ = dw / stage_.width;
        scaleY_ = dh / stage_.height;
        shown_ = {0, 0, drawable_.width, drawable_.height};
    } else {
        // The smaller ratio makes both sides fit: an 800 x 600 stage on 1920 x 1080 gets min(2.4,
        // 1.8) = 1.8, so 1440 x 1080 at x = 240.
        const double scale = std::min(dw / stage_.width, dh / stage_.height);
        const int w = roundedWithin(stage_.width * scale, 1, drawable_.width);
        const int h = roundedWithin(stage_.height * scale, 1, drawable_.height);
        shown_ = {(drawable_.width - w) / 2, (drawable_.height - h) / 2, w, h};
        // Kept in bars, the stage is drawn into exactly its whole-pixel rectangle; filling, by
        // one factor, so that nothing is drawn out of proportion by a rounding.
        scaleX_ = fit_ == Fit::KeepAspect ? double(w) / stage_.width : scale;
        scaleY_ = fit_ == Fit::KeepAspect ? double(h) / stage_.height : scale;
    }
    offsetX_ = shown_.x;
    offsetY_ = shown_.y;
    // Replaces the whole-pixel offsets with exact ones, to match the unrounded scale.
    if (fit_ == Fit::Fill) {
        offsetX_ = (dw - stage_.width * scaleX_) / 2;
        offsetY_ = (dh - stage_.height * scaleY_) / 2;
    }
    pictureArea_ = fit_ == Fit::KeepAspect ? shown_ : PixelRect{0, 0, drawable_.width, drawable_.height};
    // At most 1, so a picture is not enlarged here: 7680 x 2160 gives 0.5 and a 3840 x 1080
    // picture.
    const double cap = std::min({1.0, double(kMaxPicture.width) / pictureArea_.width,
                                 double(kMaxPicture.height) / pictureArea_.height});
    picture_ = {roundedWithin(pictureArea_.width * cap, 1, kMaxPicture.width),
                roundedWithin(pictureArea_.height * cap, 1, kMaxPicture.height)};
    // Taken per axis from the rounded size, so the picture spans its area exactly.
    const double px = double(picture_.width) / pictureArea_.width, py = double(picture_.height) / pictureArea_.height;
    toPicture_ = Matrix{scaleX_ * px, 0, 0, scaleY_ * py, (offsetX_ - pictureArea_.x) * px,
                        (offsetY_ - pictureArea_.y) * py};
    const Rectangle onPicture = toPicture_.transformRect({0, 0, double(stage_.width), double(stage_.height)});
    // The small tolerance keeps a rounding error at a pixel edge from widening the clip by a whole
    // pixel.
    const double left = std::floor(onPicture.x + 1e-6), top = std::floor(onPicture.y + 1e-6);
    const double right = std::ceil(onPicture.right() - 1e-6), bottom = std::ceil(onPicture.bottom() - 1e-6);
    const double sx = toPicture_.a, sy = toPicture_.d;
    stageClip_ = {(left - toPicture_.tx) / sx, (top - toPicture_.ty) / sy, (right - left) / sx, (bottom - top) / sy};
    if (fit_ == Fit::Fill) {
        // In the 1.8 example, x starts at -240 / 1.8, about -133, and the width is about 1067.
        visible_ = {-offsetX_ / scaleX_, -offsetY_ / scaleY_, dw / scaleX_, dh / scaleY_};
    } else {
        visible_ = {0, 0, double(stage_.width), double(stage_.height)};
    }
}

Point StageView::toStage(double windowX, double windowY) const {
    // Points become pixels before the offset is removed, since the offset is in pixels.
    const double px = windowX * drawable_.width / window_.width;
    const double py = windowY * drawable_.height / window_.height;
    return {(px - offsetX_) / scaleX_, (py - offsetY_) / scaleY_};
}

Point StageView::fractionToStage(double fx, double fy) const {
    return toStage(fx * window_.width, fy * window_.height);
}

Point StageView::toWindow(double stageX, double stageY) const {
    const double px = stageX * scaleX_ + offsetX_, py = stageY * scaleY_ + offsetY_;
    return {px * window_.width / drawable_.width, py * window_.height / drawable_.height};
}

bool StageView::onScreen(Point p) const {
    // Right and bottom edges are excluded: with an 800-wide visible area starting at 0, x = 800 is
    // off.
    return p.x >= visible_.x && p.y >= visible_.y && p.x < visible_.right() && p.y < visible_.bottom();
}

} // namespace platform
