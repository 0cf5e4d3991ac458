#pragma once
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/core/Level.h"

// Move one thing to its place: the bird to the water. Every drop of a draggable object
// (onDrop of its DragMove, bound to OnDrop) is judged by whether Bird now overlaps Water:
// yes wins at once and keeps the object there; no shows the wrong mark and lets the
// object glide back. A tap is a drop too, so tapping the bird earns the wrong mark.
// The win raises onSucc (without Succ's routine) so that the scene can show its joy.
class Level_Move : public Level {
public:
    eng::Ref<eng::Collider2D> Bird;
    eng::Ref<eng::Collider2D> Water;
    // Where the wrong mark shows; at the finger when empty.
    eng::Ref<eng::Transform> WrongPos;

    void OnDrop(eng::Ref<eng::Transform> t);

    static void Describe(eng::TypeBuilder<Level_Move>& t) {
        t.Base<Level>()
            .Field("Bird", &Level_Move::Bird)
            .Field("Water", &Level_Move::Water)
            .Field("WrongPos", &Level_Move::WrongPos)
            .Method("OnDrop", &Level_Move::OnDrop);
    }
};
