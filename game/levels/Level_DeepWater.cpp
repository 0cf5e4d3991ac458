/*
 * Wins when a drop leaves Target strictly below TarY; equal height does not count.
 */
#include "game/levels/Level_DeepWater.h"

#include "game/levels/LevelFrame.h"

void Level_DeepWater::OnDrop(eng::Ref<eng::Transform>) {
    if (!Reacts() || !Target) return;
    if (LevelFrame::PositionOf(*this, *Target).y < TarY) Succ();
}
