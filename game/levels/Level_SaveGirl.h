#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "game/levels/PlacementLevel.h"

// Bring the one right item to its spot: a drop (onDrop of the items' DragMove, bound to
// OnDrop) is right when the dropped object is TargetItem and it lies within Radius of
// TargetPos (authored units). A right drop stays, both animators play "succ" and the win is
// reported after them; any other drop shows the wrong mark and the object glides back.
// The win goes straight to the game flow, so the handlers stop with the play state too.
class Level_SaveGirl : public PlacementLevel {
public:
    eng::Ref<eng::Transform> TargetItem;
    eng::Ref<eng::Transform> TargetPos;
    float Radius = 0.5f;
    eng::Ref<eng::Animator> Anim1;
    eng::Ref<eng::Animator> Anim2;

    bool succ() const { return m_succ; }

    void OnDrop(eng::Ref<eng::Transform> t);

    static void Describe(eng::TypeBuilder<Level_SaveGirl>& t) {
        t.Base<PlacementLevel>()
            .Field("TargetItem", &Level_SaveGirl::TargetItem)
            .Field("TargetPos", &Level_SaveGirl::TargetPos)
            .Field("Radius", &Level_SaveGirl::Radius)
            .Field("Anim1", &Level_SaveGirl::Anim1)
            .Field("Anim2", &Level_SaveGirl::Anim2)
            .Method("OnDrop", &Level_SaveGirl::OnDrop);
    }

protected:
    bool Reacts() const override { return IsGaming() && !m_succ; }

private:
    eng::Routine Rescue();

    bool m_succ = false;
};
