#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

// A circle of `radius` (local units) centred on the offset. Under a non-uniform scale it
// stays a circle, scaled by the larger of the two axes.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return m_radius; }
    void SetRadius(float radius);

    static void Describe(TypeBuilder<CircleCollider2D>& t);

protected:
    void BuildPieces(const Affine2& toBody, std::vector<ColliderPiece>& out) override;

private:
    float m_radius = 0.5f;
};

} // namespace eng
