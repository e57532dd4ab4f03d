#pragma once
#include <string>

namespace velmora {

// A mutable 2D vector of reals. Angles are in degrees and the y axis points down, so a positive
// angle turns clockwise on screen. Agents hold their position, velocity and radius as shared
// Vector2D objects, so in-place operations are seen by every holder; the ...New variants leave
// the vector alone and return a new one.
class Vector2D {
public:
    double x = 0;
    double y = 0;

    Vector2D() = default;
    Vector2D(double x, double y) : x(x), y(y) {}

    double getX() const { return x; }
    double getY() const { return y; }
    void setX(double v) { x = v; }
    void setY(double v) { y = v; }

    double length() const;
    // Scales to length L; a zero vector becomes (L, 0).
    void setLength(double L);
    // atan2(y, x) in degrees, -180..180.
    double angle() const;
    // Keeps the length; a zero vector stays zero.
    void setAngle(double degrees);

    void add(const Vector2D& v);
    Vector2D addNew(const Vector2D& v) const;
    void sub(const Vector2D& v);
    Vector2D subNew(const Vector2D& v) const;
    void multiply(double s);
    Vector2D multiplyNew(double s) const;
    void divide(double s);
    Vector2D divideNew(double s) const;

    double dotProd(const Vector2D& v) const;
    double crossProd(const Vector2D& v) const;
    void rotate(double degrees);
    Vector2D rotateNew(double degrees) const;
    // 0..180 degrees; not a number when either vector has length 0.
    double angleBetween(const Vector2D& v) const;
    double distanceBetween(const Vector2D& v) const;
    void reset(double nx, double ny);
    Vector2D normal() const;
    bool isPerpTo(const Vector2D& v) const;
    // -1 when v lies clockwise of this vector in the mathematical sense, else 1.
    int sign(const Vector2D& v) const;
    void reverse();
    void truncate(double max);
    // this - 2 (this . n) n, with n taken as given (a true reflection for a unit n).
    Vector2D getReflex(const Vector2D& n) const;
    bool equals(const Vector2D& v) const;
    Vector2D clone() const { return *this; }
    // "(x, y)" with each component rounded to 3 decimals: "(1, 2.5)", "(0.333, -0.667)".
    std::string toString() const;
};

} // namespace velmora
