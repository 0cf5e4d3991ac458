/*
 * Supplies the overlap search and the merge step for levels that combine items, and answers taps
 * with the wrong mark while Reacts() holds.
 */
#include "game/levels/CombiningLevel.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

void CombiningLevel::OnClick(eng::Ref<eng::Transform>) {
    if (Reacts()) ShowWrongTip();
}

eng::Collider2D* CombiningLevel::FirstOverlap(const eng::Collider2D& dropped,
                                              std::span<eng::Collider2D* const> candidates) {
    for (eng::Collider2D* c : candidates)
        if (c && c != &dropped && eng::Physics2D::Distance(dropped, *c).isOverlapped) return c;
    return nullptr;
}

void CombiningLevel::Combine(eng::Transform& dropped, eng::Transform& receiver, float scale) {
    // Only x and y take the new scale; the receiver keeps its own z.
    receiver.SetLocalScale({scale, scale, receiver.localScale().z});
    dropped.gameObject()->SetActive(false);
}
