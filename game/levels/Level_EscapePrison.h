#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "game/levels/ReactionLevel.h"

// Two things can be dropped for the prisoner: the gun and his own long hair. The gun plays
// GunAnim's "Shoot" (a lot of noise, nothing opens), whose last event (OnGunAnimEnd) shows
// the wrong mark; 0.6 s later the gun is back to "Idle" and may be tried again. The hair
// swaps GunAnim's picture for HairAnim's, in which he climbs down it; its last event
// (OnHairAnimEnd) wins. While either plays, drops are ignored.
class Level_EscapePrison : public ReactionLevel {
public:
    eng::Ref<eng::Animator> GunAnim;
    eng::Ref<eng::Animator> HairAnim;
    eng::Ref<eng::Transform> Gun;
    eng::Ref<eng::Transform> Hair;

    bool isGunAniming() const { return m_isGunAniming; }
    bool isHairAniming() const { return m_isHairAniming; }

    void Start() override;
    void OnDrop(eng::Ref<eng::Transform> t);
    void OnGunAnimEnd();
    void OnHairAnimEnd();

    static void Describe(eng::TypeBuilder<Level_EscapePrison>& t) {
        t.Base<ReactionLevel>()
            .Field("GunAnim", &Level_EscapePrison::GunAnim)
            .Field("HairAnim", &Level_EscapePrison::HairAnim)
            .Field("Gun", &Level_EscapePrison::Gun)
            .Field("Hair", &Level_EscapePrison::Hair)
            .Method("OnDrop", &Level_EscapePrison::OnDrop)
            .Method("OnGunAnimEnd", &Level_EscapePrison::OnGunAnimEnd)
            .Method("OnHairAnimEnd", &Level_EscapePrison::OnHairAnimEnd)
            .Method("ResetIdle", &Level_EscapePrison::ResetIdle);
    }

private:
    void ResetIdle();

    bool m_isGunAniming = false;
    bool m_isHairAniming = false;
};
