#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

// A rectangle of `size` (local units, before the object's scale) centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return m_size; }
    void SetSize(Vector2 size);

    static void Describe(TypeBuilder<BoxCollider2D>& t);

protected:
    void BuildPieces(const Affine2& toBody, std::vector<ColliderPiece>& out) override;

private:
    Vector2 m_size{1, 1};
};

} // namespace eng
