#pragma once
#include <span>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/core/Level.h"

// The base of the story levels won by dragging things onto each other until one big thing
// is made. A drop (onDrop of the items' DragMove, bound to the level's OnDrop) that lands
// one item on another consumes the dropped item and grows the one it landed on; a tap on a
// wrong object (press events bound to OnClick) shows the wrong mark at the finger. Landing
// means overlapping as the physics' collider-distance query sees it.
class CombiningLevel : public Level {
public:
    void OnClick(eng::Ref<eng::Transform> t);

    static void Describe(eng::TypeBuilder<CombiningLevel>& t) {
        t.Base<Level>().Method("OnClick", &CombiningLevel::OnClick);
    }

protected:
    // The handlers still react; both levels stop once solved.
    virtual bool Reacts() const { return !IsSucc(); }
    // The first candidate, in order, other than `dropped` itself, that overlaps it.
    static eng::Collider2D* FirstOverlap(const eng::Collider2D& dropped, std::span<eng::Collider2D* const> candidates);
    // The receiver grows to a uniform scale; the dropped item leaves the picture.
    static void Combine(eng::Transform& dropped, eng::Transform& receiver, float scale);
};
