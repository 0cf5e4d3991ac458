/*
 * Compares the pressed object with Target to choose win or wrong mark.
 */
#include "game/levels/Level003.h"

#include "game/levels/WinAtOnce.h"

void Level003::OnClick(eng::Ref<eng::Transform> t) {
    if (!IsGaming()) return;
    if (t && t == Target) WinAtOnce(*this, t->position());
    else ShowWrongTip();
}
