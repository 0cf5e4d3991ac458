#pragma once
#include <vector>

#include "engine/core/Transform.h"
#include "game/core/Level.h"

// Put every piece in its slot. A piece dropped (onDrop of its DragMove, bound to OnDrop)
// closer than Tolerance to its own slot snaps onto it; once every piece is within
// Tolerance of its slot the pieces settle and the level is won. Items[i] belongs in
// ItemsPos[i].
class Level_Puzzle : public Level {
public:
    std::vector<eng::Ref<eng::Transform>> Items;
    std::vector<eng::Ref<eng::Transform>> ItemsPos;
    float Tolerance = 0.02f;

    bool succ() const { return m_succ; }
    // Every piece is within Tolerance of its slot.
    bool AllInPlace() const;

    void OnDrop(eng::Ref<eng::Transform> t);

    static void Describe(eng::TypeBuilder<Level_Puzzle>& t) {
        t.Base<Level>()
            .Field("Items", &Level_Puzzle::Items)
            .Field("ItemsPos", &Level_Puzzle::ItemsPos)
            .Field("Tolerance", &Level_Puzzle::Tolerance)
            .Method("OnDrop", &Level_Puzzle::OnDrop);
    }

    void Start() override;

private:
    static float Distance2D(const eng::Transform& a, const eng::Transform& b);
    eng::Routine Solved();

    bool m_succ = false;
};
