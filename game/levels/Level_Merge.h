#pragma once
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/core/Level.h"

// Join two things: drop one of the two targets (onDrop of its DragMove, bound to OnDrop)
// so that it overlaps the other, and both glide together to their midpoint, where the
// right mark shows, onSucc is raised (for the scene's win reaction) and the win is
// reported. With Target1Stays, Target1 is a thing that keeps its place (a pot on the stove)
// and only Target2 glides onto it. A drop elsewhere does nothing; a tap on a target
// (onClick, bound to OnClick) earns the wrong mark, and so does a decoy dropped on a target
// (onDrop of the decoy's DragMove, bound to OnWrongDrop).
class Level_Merge : public Level {
public:
    eng::Ref<eng::Collider2D> Target1;
    eng::Ref<eng::Collider2D> Target2;
    float MergeDura = 0.2f;
    bool Target1Stays = false;

    bool succ() const { return m_succ; }

    void OnClick(eng::Ref<eng::Transform> t);
    void OnDrop(eng::Ref<eng::Transform> t);
    void OnWrongDrop(eng::Ref<eng::Transform> t);

    static void Describe(eng::TypeBuilder<Level_Merge>& t) {
        t.Base<Level>()
            .Field("Target1", &Level_Merge::Target1)
            .Field("Target2", &Level_Merge::Target2)
            .Field("MergeDura", &Level_Merge::MergeDura)
            .Field("Target1Stays", &Level_Merge::Target1Stays)
            .Method("OnClick", &Level_Merge::OnClick)
            .Method("OnDrop", &Level_Merge::OnDrop)
            .Method("OnWrongDrop", &Level_Merge::OnWrongDrop);
    }

private:
    eng::Routine Merge();

    bool m_succ = false;
};
