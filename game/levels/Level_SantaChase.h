#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Level.h"

// Get Santa fit: tap the bag to put it out (startBag, bound to OnClickStartBag), then keep
// dragging it (the bag's DragMove.onDrag, bound to OnDrag) while Santa runs after it. Only
// dragging without pause counts: a report that comes DragCheck seconds or more after the
// previous one adds nothing, and neither does holding the bag still (the drag reports of
// a held finger keep coming here, though nothing moves). The time gathered takes Santa
// through his pictures (santaStates, by state) and wins at Time2. Santa's collider follows
// his picture's outline from the start; tapping him (OnClickSanta) earns the wrong mark.
//
// States: 0 bag not out, 1 bag out, 2 chasing for less than Time1, 3 for less than Time2,
// 4 won. Distances are in the level's own units, so the chase looks the same in any window.
class Level_SantaChase : public Level {
public:
    eng::Ref<eng::SpriteRenderer> santa;
    std::vector<std::shared_ptr<eng::Sprite>> santaStates;
    eng::Ref<eng::PolygonCollider2D> Collider2D;
    float Time1 = 3;
    float Time2 = 5;
    eng::Ref<eng::Transform> Bag;
    eng::Ref<eng::GameObject> startBag;
    float DragCheck = 0.1f;
    float ChaseSpeed = 1.5f;

    int state() const { return m_state; }
    float time() const { return m_time; }
    bool succ() const { return m_succ; }
    bool chasing() const { return m_chase; }

    void Start() override;
    void Update() override;
    void SetState(int s);
    void OnClickStartBag();
    void OnDrag();
    void OnClickSanta();

    static void Describe(eng::TypeBuilder<Level_SantaChase>& t) {
        t.Base<Level>()
            .Field("santa", &Level_SantaChase::santa)
            .Field("santaStates", &Level_SantaChase::santaStates)
            .Field("Collider2D", &Level_SantaChase::Collider2D)
            .Field("Time1", &Level_SantaChase::Time1)
            .Field("Time2", &Level_SantaChase::Time2)
            .Field("Bag", &Level_SantaChase::Bag)
            .Field("startBag", &Level_SantaChase::startBag)
            .Field("DragCheck", &Level_SantaChase::DragCheck)
            .Field("ChaseSpeed", &Level_SantaChase::ChaseSpeed)
            .Method("OnClickStartBag", &Level_SantaChase::OnClickStartBag)
            .Method("OnDrag", &Level_SantaChase::OnDrag)
            .Method("OnClickSanta", &Level_SantaChase::OnClickSanta);
    }

private:
    // The bag's position in the space Santa moves in (his parent's).
    eng::Vector3 BagInSantaSpace() const;
    void RebuildCollider();
    eng::Routine Success();

    int m_state = 0;
    float m_time = 0;
    bool m_succ = false;
    float m_lastDrag = 0;
    eng::Vector3 m_lastBagPos;
    std::vector<std::vector<eng::Vector2>> m_physicsShape;
    eng::Vector3 m_offset;
    bool m_chase = false;
};
