/*
 * Answers wrong taps for as long as Reacts() allows, and finds the DragMove on a given object.
 */
#include "game/levels/PlacementLevel.h"

#include "engine/core/GameObject.h"
#include "game/mechanics/DragMove.h"

void PlacementLevel::OnClick(eng::Ref<eng::Transform>) {
    if (Reacts()) ShowWrongTip();
}

DragMove* PlacementLevel::DragOf(const eng::Ref<eng::Transform>& t) {
    return t ? t->gameObject()->GetComponent<DragMove>() : nullptr;
}
