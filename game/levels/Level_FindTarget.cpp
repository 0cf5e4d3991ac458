/*
 * Compares the pressed object with Target, ignoring presses outside play.
 */
#include "game/levels/Level_FindTarget.h"

void Level_FindTarget::OnClick(eng::Ref<eng::Transform> t) {
    if (!IsGaming()) return;
    if (t != Target) ShowWrongTip();
    else Succ();
}
