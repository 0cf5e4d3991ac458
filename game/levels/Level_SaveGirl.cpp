/*
 * A drop is judged once, its verdict is written to the item's DragMove, and a right one starts the
 * timed rescue that ends in the win.
 */
#include "game/levels/Level_SaveGirl.h"

#include "game/core/LevelHost.h"
#include "game/levels/LevelFrame.h"
#include "game/mechanics/DragMove.h"

void Level_SaveGirl::OnDrop(eng::Ref<eng::Transform> t) {
    if (!Reacts() || !t) return;
    // TargetPos is tested before it is dereferenced. The limit is exclusive: with Radius 0.5, 0.49
    // is right and 0.5 is wrong.
    bool right = t.Get() == TargetItem.Get() && TargetPos && LevelFrame::Distance2D(*this, *t, *TargetPos) < Radius;
    // Read by the glide due 0.03 s after the release: a right item stays where it landed.
    if (DragMove* drag = DragOf(t)) drag->MoveBack = !right;
    if (!right) {
        ShowWrongTip();
        return;
    }
    m_succ = true;
    StartRoutine(Rescue(), "Rescue");
}

eng::Routine Level_SaveGirl::Rescue() {
    co_await eng::WaitSeconds(0.3f);
    for (eng::Animator* anim : {Anim1.Get(), Anim2.Get()})
        if (anim) anim->Play("succ", 0, 0);
    // Together with the first wait, the mark comes 1.4 s after the drop.
    co_await eng::WaitSeconds(1.1f);
    ShowRightTip(RightPos ? RightPos->position() : transform()->position());
    if (LevelHost* host = LevelHost::Current()) host->GameSuccess();
}
