/*
 * Does the arithmetic of a 2D vector with angles in degrees, taking its trigonometry from JMath.
 * Setting a length or an angle reads the old length first and then rewrites both components, and
 * truncate goes through setLength. Direction tests rest on dotProd, either directly or against the
 * normal. Comparisons are exact; only toString rounds.
 */
#include "utils/Vector2D.hpp"

#include <algorithm>
#include <cmath>

#include "utils/JMath.hpp"
#include "utils/NumberText.hpp"

namespace velmora {

double Vector2D::length() const { return std::sqrt(x * x + y * y); }

void Vector2D::setLength(double L) {
    const double current = length();
    // A zero vector has no direction to scale and would divide by zero, so it is laid along the x
    // axis. The old length is read once, since changing x would alter it before y is scaled.
    if (current != 0) {
        x *= L / current;
        y *= L / current;
    } else {
        x = L;
    }
}

double Vector2D::angle() const { return JMath::atanD2(y, x); }

void Vector2D::setAngle(double degrees) {
    const double len = length();
    x = len * JMath::cosD(degrees);
    y = len * JMath::sinD(degrees);
}

void Vector2D::add(const Vector2D& v) {
    x += v.x;
    y += v.y;
}
Vector2D Vector2D::addNew(const Vector2D& v) const { return {x + v.x, y + v.y}; }

void Vector2D::sub(const Vector2D& v) {
    x -= v.x;
    y -= v.y;
}
Vector2D Vector2D::subNew(const Vector2D& v) const { return {x - v.x, y - v.y}; }

void Vector2D::multiply(double s) {
    x *= s;
    y *= s;
}
Vector2D Vector2D::multiplyNew(double s) const { return {x * s, y * s}; }

void Vector2D::divide(double s) {
    x /= s;
    y /= s;
}
Vector2D Vector2D::divideNew(double s) const { return {x / s, y / s}; }

double Vector2D::dotProd(const Vector2D& v) const { return x * v.x + y * v.y; }
double Vector2D::crossProd(const Vector2D& v) const { return x * v.y - y * v.x; }

// rotateNew computes both components from the old x and y before the assignment replaces them.
void Vector2D::rotate(double degrees) { *this = rotateNew(degrees); }

Vector2D Vector2D::rotateNew(double degrees) const {
    const double c = JMath::cosD(degrees), s = JMath::sinD(degrees);
    return {x * c - y * s, x * s + y * c};
}

// Rounding can put the cosine of (anti)parallel vectors a hair outside [-1, 1], where acos
// gives not-a-number; it is held inside. A zero vector still gives not-a-number (0 / 0).
double Vector2D::angleBetween(const Vector2D& v) const {
    const double cosine = dotProd(v) / (length() * v.length());
    if (std::isnan(cosine)) return cosine;
    return JMath::acosD(std::clamp(cosine, -1.0, 1.0));
}

double Vector2D::distanceBetween(const Vector2D& v) const {
    const double dx = v.x - x, dy = v.y - y;
    return std::sqrt(dx * dx + dy * dy);
}

void Vector2D::reset(double nx, double ny) {
    x = nx;
    y = ny;
}

Vector2D Vector2D::normal() const { return {-y, x}; }
bool Vector2D::isPerpTo(const Vector2D& v) const { return dotProd(v) == 0; }
// The dot product with the normal equals crossProd(v): for (1, 0) and v = (0, -1) it is -1, giving
// -1. Parallel vectors give 0 and so 1.
int Vector2D::sign(const Vector2D& v) const { return normal().dotProd(v) < 0 ? -1 : 1; }

void Vector2D::reverse() {
    x = -x;
    y = -y;
}

void Vector2D::truncate(double max) {
    const double len = length();
    if (max < len) setLength(max);
}

Vector2D Vector2D::getReflex(const Vector2D& n) const {
    // For (1, 1) and n = (0, 1), d is 2 and the result is (1, -1).
    const double d = 2 * dotProd(n);
    return {x - d * n.x, y - d * n.y};
}

bool Vector2D::equals(const Vector2D& v) const { return x == v.x && y == v.y; }

std::string Vector2D::toString() const {
    return "(" + numberText(JMath::sround(x, 3)) + ", " + numberText(JMath::sround(y, 3)) + ")";
}

} // namespace velmora
