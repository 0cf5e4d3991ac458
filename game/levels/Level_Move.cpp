#include "game/levels/Level_Move.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "game/core/LevelHost.h"
#include "game/mechanics/DragMove.h"

void Level_Move::OnDrop(eng::Ref<eng::Transform> t) {
    if (!IsGaming()) return;
    bool inWater = Bird && Water && eng::Physics2D::Distance(*Bird, *Water).isOverlapped;
    DragMove* drag = t ? t->gameObject()->GetComponent<DragMove>() : nullptr;
    if (drag) drag->MoveBack = !inWater;
    if (inWater) {
        // The win is reported at once; the game flow leaving its play state ends the level.
        ShowRightTip(RightPos ? RightPos->position() : t ? t->position() : transform()->position());
        onSucc.Invoke();
        if (LevelHost* host = LevelHost::Current()) host->GameSuccess();
    } else if (WrongPos) {
        ShowWrongTip(WrongPos->position());
    } else {
        ShowWrongTip();
    }
}
