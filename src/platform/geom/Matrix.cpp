/*
 * Builds, combines and inverts 2D affine transforms. scale and rotate go through then, so they act
 * after what the matrix already does and also move its translation: tx 10 scaled by 2 becomes 20.
 */
#include "platform/geom/Matrix.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

Matrix Matrix::fromTransform(double x, double y, double sx, double sy, double rotationDeg) {
    const double r = rotationDeg * M_PI / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
}

Rectangle Matrix::transformRect(const Rectangle& r) const {
    // Rotation or a negative scale can make any corner the extreme one, so all four are mapped
    // before taking the minimum and maximum.
    const Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                        transformPoint({r.x, r.bottom()}), transformPoint({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const auto& q : p) {
        l = std::min(l, q.x); t = std::min(t, q.y);
        rr = std::max(rr, q.x); bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

Matrix Matrix::then(const Matrix& m) const {
    return {a * m.a + b * m.c,        a * m.b + b * m.d,
            c * m.a + d * m.c,        c * m.b + d * m.d,
            tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty};
}

Matrix Matrix::inverted() const {
    const double det = a * d - b * c;
    // A zero scale on either axis flattens the plane and has no inverse; this result sends every
    // point to (-tx, -ty) instead of dividing by zero.
    if (det == 0) return {0, 0, 0, 0, -tx, -ty};
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone through the inverted linear part, because it was applied last.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

void Matrix::scale(double sx, double sy) { *this = then({sx, 0, 0, sy, 0, 0}); }

void Matrix::rotate(double radians) {
    const double cs = std::cos(radians), sn = std::sin(radians);
    *this = then({cs, sn, -sn, cs, 0, 0});
}

} // namespace platform
