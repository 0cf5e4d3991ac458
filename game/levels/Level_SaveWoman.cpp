#include "game/levels/Level_SaveWoman.h"

#include <cmath>

#include "game/levels/LevelFrame.h"

void Level_SaveWoman::Start() { m_startDistX = DistX(); }

float Level_SaveWoman::DistX() const {
    if (!Woman || !Wolf) return 0;
    return std::fabs(LevelFrame::PositionOf(*this, *Woman).x - LevelFrame::PositionOf(*this, *Wolf).x);
}

void Level_SaveWoman::OnDrop(eng::Ref<eng::Transform> t) {
    if (!Reacts()) return;
    if (!t || (t.Get() != Woman.Get() && t.Get() != Wolf.Get())) {
        ShowWrongTip();
        return;
    }
    // The grip is broken by any pull: the hand goes behind what it held.
    if (WolfHand) WolfHand->SetSortingOrder(0);
    if (DistX() > m_startDistX + TargetDistX) Succ();
}
