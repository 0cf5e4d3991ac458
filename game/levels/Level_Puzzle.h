#pragma once
#include <vector>

#include "engine/core/Transform.h"
#include "game/core/Level.h"

// Put every piece in its slot. A piece dropped (onDrop of its DragMove, bound to OnDrop)
// closer than Tolerance to its own slot snaps onto it and stays there (a MoveBack of its
// DragMove is cleared); once every piece is within Tolerance of its slot the pieces settle,
// onSucc is raised (for the scene's win reaction) and the level is won. Items[i] belongs in
// ItemsPos[i]. With WrongSlotMark, a piece dropped that close to another piece's slot earns
// the wrong mark there (and glides back when its MoveBack is set).
class Level_Puzzle : public Level {
public:
    std::vector<eng::Ref<eng::Transform>> Items;
    std::vector<eng::Ref<eng::Transform>> ItemsPos;
    float Tolerance = 0.02f;
    bool WrongSlotMark = false;

    bool succ() const { return m_succ; }
    // Every piece is within Tolerance of its slot.
    bool AllInPlace() const;

    void OnDrop(eng::Ref<eng::Transform> t);

    static void Describe(eng::TypeBuilder<Level_Puzzle>& t) {
        t.Base<Level>()
            .Field("Items", &Level_Puzzle::Items)
            .Field("ItemsPos", &Level_Puzzle::ItemsPos)
            .Field("Tolerance", &Level_Puzzle::Tolerance)
            .Field("WrongSlotMark", &Level_Puzzle::WrongSlotMark)
            .Method("OnDrop", &Level_Puzzle::OnDrop);
    }

    void Start() override;

private:
    static float Distance2D(const eng::Transform& a, const eng::Transform& b);
    // The slot of another piece that t lies within Tolerance of, if any.
    eng::Transform* OtherSlotNear(const eng::Transform& t, size_t own) const;
    eng::Routine Solved();

    bool m_succ = false;
};
