#pragma once
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/core/Level.h"

// Put ItemCount things into the bag. An item dropped on Target (onDrop of its DragMove,
// bound to OnDrop) counts once: it stops being draggable and shrinks away; every item but
// the last earns the short right mark, the last one solves the level. A drop beside the
// bag is ignored (the item glides back when its MoveBack is set); a tap on an item
// (onClick, bound to OnClick) earns the wrong mark. A decoy (something that only looks like
// an item: a button among the cookies) dropped on Target earns the wrong mark where it was
// dropped, is not counted and stays draggable, so it glides back when its MoveBack is set.
class Level_MoveToBag : public Level {
public:
    int ItemCount = 5;
    eng::Ref<eng::Collider2D> Target;
    float ItemDisappearDura = 0.3f;
    std::vector<eng::Ref<eng::Transform>> Decoys;

    int count() const { return m_count; }
    const std::vector<eng::Ref<eng::Transform>>& items() const { return m_items; }

    void OnDrop(eng::Ref<eng::Transform> t);
    void OnClick(eng::Ref<eng::Transform> t);

    static void Describe(eng::TypeBuilder<Level_MoveToBag>& t) {
        t.Base<Level>()
            .Field("ItemCount", &Level_MoveToBag::ItemCount)
            .Field("Target", &Level_MoveToBag::Target)
            .Field("ItemDisappearDura", &Level_MoveToBag::ItemDisappearDura)
            .Field("Decoys", &Level_MoveToBag::Decoys)
            .Method("OnDrop", &Level_MoveToBag::OnDrop)
            .Method("OnClick", &Level_MoveToBag::OnClick);
    }

private:
    bool InBag(const eng::Transform* t) const;
    bool IsDecoy(const eng::Transform* t) const;

    int m_count = 0;
    std::vector<eng::Ref<eng::Transform>> m_items;
};
