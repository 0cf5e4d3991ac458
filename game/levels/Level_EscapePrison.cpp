/*
 * Starts one of two animations on a drop and waits for its closing event to give the verdict. The
 * two flags lock out further drops; the hair's is not cleared again, so that choice is final.
 */
#include "game/levels/Level_EscapePrison.h"

#include "engine/core/GameObject.h"

namespace {
constexpr float kGunRestTime = 0.6f;
}

void Level_EscapePrison::Start() {
    if (GunAnim) GunAnim->gameObject()->SetActive(true);
    if (HairAnim) HairAnim->gameObject()->SetActive(false);
}

void Level_EscapePrison::OnDrop(eng::Ref<eng::Transform> t) {
    if (!IsGaming() || m_isGunAniming || m_isHairAniming || !t) return;
    if (t == Gun) {
        if (GunAnim) GunAnim->Play("Shoot");
        m_isGunAniming = true;
    } else if (t == Hair) {
        if (GunAnim) GunAnim->gameObject()->SetActive(false);
        if (HairAnim) HairAnim->gameObject()->SetActive(true);
        m_isHairAniming = true;
    }
}

void Level_EscapePrison::OnGunAnimEnd() {
    if (!m_isGunAniming) return;
    OnFail();
    // The gun flag stays set until ResetIdle runs, so drops are also ignored during this rest.
    Invoke("ResetIdle", kGunRestTime);
}

void Level_EscapePrison::ResetIdle() {
    m_isGunAniming = false;
    if (GunAnim) GunAnim->Play("Idle");
}

void Level_EscapePrison::OnHairAnimEnd() {
    if (m_isHairAniming) Succ();
}
