#pragma once
#include <memory>

#include "utils/Vector2D.hpp"

namespace velmora {

// The geometry that steering works on: agents and harbors both offer it, so a soldier walks to
// a harbor as it would to any other agent. The vectors are shared objects: whoever holds one
// sees it change in place, and setPosition replaces the object itself.
class IPrimitive {
public:
    virtual ~IPrimitive() = default;

    virtual double x() const = 0;
    virtual void setX(double v) = 0;
    virtual double y() const = 0;
    virtual void setY(double v) = 0;
    // Degrees.
    virtual double rotation() const = 0;
    virtual void setRotation(double degrees) = 0;
    virtual const std::shared_ptr<Vector2D>& position() const = 0;
    virtual void setPosition(std::shared_ptr<Vector2D> p) = 0;
    virtual const std::shared_ptr<Vector2D>& velocity() const = 0;
    virtual void setVelocity(std::shared_ptr<Vector2D> v) = 0;
    virtual const std::shared_ptr<Vector2D>& radius() const = 0;
    virtual void setRadius(std::shared_ptr<Vector2D> r) = 0;
};

} // namespace velmora
