#pragma once
#include "platform/geom/Point.hpp"
#include "platform/geom/Rectangle.hpp"

namespace platform {

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix identity() { return {}; }
    // Scale, then rotate (degrees, clockwise with y down), then translate: a display object's
    // transform relative to its parent.
    static Matrix fromTransform(double x, double y, double scaleX, double scaleY, double rotationDeg);

    Point transformPoint(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Bounds of the transformed rectangle.
    Rectangle transformRect(const Rectangle& r) const;
    // This transform followed by `after`.
    Matrix then(const Matrix& after) const;
    Matrix inverted() const;
    void translate(double dx, double dy) { tx += dx; ty += dy; }
    void scale(double sx, double sy);
    void rotate(double radians);
    bool operator==(const Matrix&) const = default;
};

} // namespace platform
