/*
 * The drop is judged by where Cloth lies, whichever object was released, and a hit passes through
 * Succ to the closing scene in OnSucc.
 */
#include "game/levels/Level_SaveRabbit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/levels/LevelFrame.h"
#include "game/mechanics/DragMove.h"

void Level_SaveRabbit::OnDrop(eng::Ref<eng::Transform> t) {
    if (!Reacts() || !Cloth || !TargetPos) return;
    if (LevelFrame::Distance2D(*this, *Cloth, *TargetPos) >= Radius) return;
    if (DragMove* drag = DragOf(t)) {
        drag->EnableDrag = false;
        drag->MoveBack = false;
    }
    Succ();
}

eng::Routine Level_SaveRabbit::OnSucc() {
    if (Cloth) {
        if (auto* collider = Cloth->gameObject()->GetComponent<eng::Collider2D>()) collider->SetEnabled(false);
        if (Wolf) {
            // The parent comes first: ClothFinalPos is in the wolf's coordinates and would
            // otherwise be applied relative to the old parent.
            Cloth->SetParent(Wolf->transform());
            Cloth->SetLocalPosition(ClothFinalPos);
        }
    }
    if (Wolf) Wolf->Play("WolfOut");
    co_await eng::WaitSeconds(0.8f);
    co_await Level::OnSucc();
}
