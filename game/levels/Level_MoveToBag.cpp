/*
 * Counts the things dropped into the bag and wins at the last one. OnDrop sorts out repeats,
 * misses and decoys before it changes anything, then records the item in m_items, where InBag
 * finds it if it is dropped again.
 */
#include "game/levels/Level_MoveToBag.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "game/mechanics/DragMove.h"

bool Level_MoveToBag::InBag(const eng::Transform* t) const {
    return std::any_of(m_items.begin(), m_items.end(), [t](const eng::Ref<eng::Transform>& i) { return i.Get() == t; });
}

bool Level_MoveToBag::IsDecoy(const eng::Transform* t) const {
    return std::any_of(Decoys.begin(), Decoys.end(), [t](const eng::Ref<eng::Transform>& d) { return d.Get() == t; });
}

void Level_MoveToBag::OnDrop(eng::Ref<eng::Transform> t) {
    if (!t || !Target || InBag(t.Get())) return;
    auto* collider = t->gameObject()->GetComponent<eng::Collider2D>();
    if (!collider || !eng::Physics2D::Distance(*collider, *Target).isOverlapped) return;
    // Tested after the overlap, so a decoy dropped beside the bag earns no mark.
    if (IsDecoy(t.Get())) {
        if (IsGaming()) ShowWrongTip(t->position());
        return;
    }
    ++m_count;
    m_items.push_back(t);
    if (auto* drag = t->gameObject()->GetComponent<DragMove>()) {
        // Without these two the item could glide back out or be dragged again while it shrinks.
        drag->MoveBack = false;
        drag->EnableDrag = false;
    }
    eng::Tweens::Scale(t.Get(), 0, ItemDisappearDura);
    // With ItemCount 5, items one to four get the short mark and the fifth calls Succ.
    if (m_count < ItemCount) ShowRightTipShort(RightPos ? RightPos->position() : transform()->position());
    else Succ();
}

void Level_MoveToBag::OnClick(eng::Ref<eng::Transform> t) {
    if (t) ShowWrongTip(t->position());
}
