/*
 * Describes a circle as a single piece with a centre and radius and no points, which marks it as a
 * circle.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace eng {

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) {
    t.Base<Collider2D>().Property<float>("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius);
}

void CircleCollider2D::SetRadius(float radius) {
    if (m_radius == radius) return;
    m_radius = radius;
    MarkShapeDirty();
}

void CircleCollider2D::BuildPieces(const Affine2& toBody, std::vector<ColliderPiece>& out) {
    // For an unrotated scale of 2 by 3, the default radius 0.5 becomes 1.5.
    float scale = std::max(std::hypot(toBody.a, toBody.b), std::hypot(toBody.c, toBody.d));
    ColliderPiece piece;
    piece.center = toBody.Apply(offset());
    piece.radius = std::fabs(m_radius) * scale;
    out.push_back(std::move(piece));
}

} // namespace eng
