/*
 * Keeps the scalar coordinates and the shared position vector in step: the setters write both, and
 * a new vector overwrites the scalars. Destruction also takes the object out of its parent's list.
 */
#include "display/bitmap/BitmapObject.hpp"

#include "display/bitmap/BitmapContainer.hpp"

namespace velmora {

void BitmapObject::setX(double v) {
    x_ = v;
    if (position_) position_->x = v;
}

void BitmapObject::setY(double v) {
    y_ = v;
    if (position_) position_->y = v;
}

void BitmapObject::move(double nx, double ny) {
    setX(nx);
    setY(ny);
}

void BitmapObject::setBitmapData(std::shared_ptr<platform::BitmapData> data) {
    bitmapData_ = std::move(data);
    width_ = bitmapData_ ? bitmapData_->width() : 0;
    height_ = bitmapData_ ? bitmapData_->height() : 0;
}

void BitmapObject::setPosition(std::shared_ptr<Vector2D> p) {
    position_ = std::move(p);
    // Without a vector x and y keep their last values, and later setters write the scalars alone.
    if (!position_) return;
    x_ = position_->x;
    y_ = position_->y;
}

void BitmapObject::destroy() {
    position_.reset();
    velocity_.reset();
    // Held for the call: the parent's list may hold the last reference.
    auto hold = weak_from_this().lock();
    if (parent_) parent_->removeChild(this);
    parent_ = nullptr;
    setBitmapData(nullptr);
}

} // namespace velmora
