#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/levels/ReactionLevel.h"

// Stop the party. Handing the drunkard a treat (LeftItem or RightItem dropped on him) only
// cheers him up: DrunkAnim plays "HappyRight" for the item from his left, "HappyLeft" for the
// one from his right, and 0.3 s later the wrong mark shows at RightPos. Pulling Target (the
// blind's cord) down by more than TargetDist level units below the level's own height lets
// the morning in: "Shy", the EndAnims show and the level is won. His collider is live only
// while a treat is carried (from its press, bound to OnPress, to its drop, bound to OnDrop),
// so nothing else can hit him.
class Level_TeachingDrunk : public ReactionLevel {
public:
    eng::Ref<eng::Collider2D> DrunkCollider;
    eng::Ref<eng::Animator> DrunkAnim;
    eng::Ref<eng::Transform> Target;
    float TargetDist = 2;
    eng::Ref<eng::Transform> LeftItem;
    eng::Ref<eng::Transform> RightItem;
    std::vector<eng::Ref<eng::GameObject>> EndAnims;

    void Start() override;
    void OnPress(eng::Ref<eng::Transform> t);
    void OnDrop(eng::Ref<eng::Transform> t);

    static void Describe(eng::TypeBuilder<Level_TeachingDrunk>& t) {
        t.Base<ReactionLevel>()
            .Field("DrunkCollider", &Level_TeachingDrunk::DrunkCollider)
            .Field("DrunkAnim", &Level_TeachingDrunk::DrunkAnim)
            .Field("Target", &Level_TeachingDrunk::Target)
            .Field("TargetDist", &Level_TeachingDrunk::TargetDist)
            .Field("LeftItem", &Level_TeachingDrunk::LeftItem)
            .Field("RightItem", &Level_TeachingDrunk::RightItem)
            .Field("EndAnims", &Level_TeachingDrunk::EndAnims)
            .Method("OnPress", &Level_TeachingDrunk::OnPress)
            .Method("OnDrop", &Level_TeachingDrunk::OnDrop);
    }

private:
    void Judge(eng::Transform* t);
    void Play(const char* state);
};
