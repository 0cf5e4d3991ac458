/*
 * Builds, combines, applies and inverts 2D transforms, where (a, b) and (c, d) are the images of
 * the x and y axes.
 */
#pragma once
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Vector.h"

namespace eng {

// 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales, then rotates, then translates: with t (5, 0), 90 degrees and s (2, 1), the point (1,
    // 0) becomes (2, 0), (0, 2) and finally (5, 2).
    static Affine2 TRS(Vector2 t, float degrees, Vector2 s) {
        float r = degrees * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // The right operand applies first, so a parent's map goes on the left.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    Affine2 Inverse() const {
        float det = Determinant();
        // A map flattened by a zero scale has no inverse; identity is returned instead.
        if (std::fabs(det) < 1e-12f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

} // namespace eng
