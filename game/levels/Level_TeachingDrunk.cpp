/*
 * OnPress arms the drunkard's collider, OnDrop has Judge decide the outcome and then disarms it.
 * Judge treats Target by height and everything else by overlap with him.
 */
#include "game/levels/Level_TeachingDrunk.h"

#include "engine/physics/Physics2D.h"

void Level_TeachingDrunk::Start() {
    for (auto& o : EndAnims)
        if (o) o->SetActive(false);
    if (DrunkCollider) DrunkCollider->SetEnabled(false);
}

void Level_TeachingDrunk::OnPress(eng::Ref<eng::Transform> t) {
    if (t && t != Target && DrunkCollider) DrunkCollider->SetEnabled(true);
}

void Level_TeachingDrunk::OnDrop(eng::Ref<eng::Transform> t) {
    if (IsGaming() && t) Judge(t.Get());
    // Comes after Judge, which needs the collider for its overlap test, and also runs when the
    // drop is not judged.
    if (DrunkCollider) DrunkCollider->SetEnabled(false);
}

void Level_TeachingDrunk::Play(const char* state) {
    if (DrunkAnim) DrunkAnim->Play(state);
}

void Level_TeachingDrunk::Judge(eng::Transform* t) {
    // With TargetDist 2, a local y of -2.5 wins, while exactly -2 does nothing.
    if (t == Target.Get()) {
        // Measured in the level's own units: the game scales the level to the window.
        if (transform()->InverseTransformPoint(t->position()).y < -TargetDist) {
            Play("Shy");
            for (auto& o : EndAnims)
                if (o) o->SetActive(true);
            Succ();
        }
        return;
    }
    auto* collider = t->gameObject()->GetComponent<eng::Collider2D>();
    if (!collider || !DrunkCollider || !eng::Physics2D::Distance(*collider, *DrunkCollider).isOverlapped) return;
    // Each treat makes him turn to the side it came from.
    if (t == LeftItem.Get()) Play("HappyRight");
    else if (t == RightItem.Get()) Play("HappyLeft");
    // Any other item overlapping him also fails, just without a reaction.
    Invoke("OnFail", 0.3f);
}
