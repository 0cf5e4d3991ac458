/*
 * Describes a rectangle as a single four-cornered piece, mapping each corner separately so that
 * rotation, scale and skew all carry through.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace eng {

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
    t.Base<Collider2D>().Property<Vector2>("size", &BoxCollider2D::size, &BoxCollider2D::SetSize);
}

void BoxCollider2D::SetSize(Vector2 size) {
    // Setting an unchanged size avoids a fixture rebuild.
    if (m_size == size) return;
    m_size = size;
    MarkShapeDirty();
}

void BoxCollider2D::BuildPieces(const Affine2& toBody, std::vector<ColliderPiece>& out) {
    // A negative size gives the same box as its positive counterpart.
    Vector2 h{std::fabs(m_size.x) * 0.5f, std::fabs(m_size.y) * 0.5f};
    Vector2 c = offset();
    ColliderPiece piece;
    piece.points = {toBody.Apply({c.x - h.x, c.y - h.y}), toBody.Apply({c.x + h.x, c.y - h.y}),
                    toBody.Apply({c.x + h.x, c.y + h.y}), toBody.Apply({c.x - h.x, c.y + h.y})};
    out.push_back(std::move(piece));
}

} // namespace eng
