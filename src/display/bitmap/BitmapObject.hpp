#pragma once
#include <memory>

#include "platform/core/Object.hpp"
#include "platform/display/BitmapData.hpp"
#include "utils/Vector2D.hpp"

namespace velmora {

class BitmapContainer;

// A light positioned object of the bitmap scene graph (not a display-tree node). Its x and y
// always match `position`.
class BitmapObject : public platform::Object {
public:
    BitmapObject() = default;
    ~BitmapObject() override = default;

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v);
    void setY(double v);
    void move(double x, double y);
    double width() const { return width_; }
    double height() const { return height_; }
    void setWidth(double v) { width_ = v; }
    void setHeight(double v) { height_ = v; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v) { scaleX_ = v; }
    void setScaleY(double v) { scaleY_ = v; }
    double rotation() const { return rotation_; }
    void setRotation(double degrees) { rotation_ = degrees; }
    double alpha() const { return alpha_; }
    void setAlpha(double v) { alpha_ = v; }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }

    BitmapContainer* parent() const { return parent_; }

    const std::shared_ptr<platform::BitmapData>& bitmapData() const { return bitmapData_; }
    // Takes the bitmap's size as the object's (0 by 0 without a bitmap).
    void setBitmapData(std::shared_ptr<platform::BitmapData> data);

    const std::shared_ptr<Vector2D>& position() const { return position_; }
    // Replaces the vector and copies its components into x and y.
    void setPosition(std::shared_ptr<Vector2D> p);
    const std::shared_ptr<Vector2D>& velocity() const { return velocity_; }
    void setVelocity(std::shared_ptr<Vector2D> v) { velocity_ = std::move(v); }
    const std::shared_ptr<Vector2D>& radius() const { return radius_; }
    void setRadius(std::shared_ptr<Vector2D> r) { radius_ = std::move(r); }

    // Forgets position and velocity, leaves the parent's list and releases the bitmap.
    virtual void destroy();

private:
    friend class BitmapContainer;
    double x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    double scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    BitmapContainer* parent_ = nullptr;
    std::shared_ptr<platform::BitmapData> bitmapData_;
    std::shared_ptr<Vector2D> position_ = std::make_shared<Vector2D>();
    std::shared_ptr<Vector2D> velocity_ = std::make_shared<Vector2D>();
    std::shared_ptr<Vector2D> radius_ = std::make_shared<Vector2D>();
};

} // namespace velmora
