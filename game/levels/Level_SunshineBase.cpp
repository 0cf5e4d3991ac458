/*
 * Each drop re-evaluates the glow, with m_sun remembering whether it is already on so that
 * OnShineOn runs only on the change from off to on.
 */
#include "game/levels/Level_SunshineBase.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/support/CUtils.h"

void Level_SunshineBase::OnDrop(eng::Ref<eng::Transform>) { CheckShine(); }

// SunRadius is in the level's own units, so the spot is as wide at every window size.
bool Level_SunshineBase::SunOnSpot() const {
    if (!Sun || !SunTargetPos) return false;
    // The absolute value keeps the radius positive in a mirrored level; radius 0.3 at scale -2
    // accepts offsets under 0.6 world units.
    float scale = std::fabs(transform()->lossyScale().x);
    return std::fabs(Sun->position().x - SunTargetPos->position().x) < SunRadius * scale;
}

void Level_SunshineBase::HideShine() {
    if (!SunShine) return;
    eng::Tweens::Kill(SunShine.Get());
    SunShine->SetEnabled(false);
}

void Level_SunshineBase::CheckShine() {
    if (!SunOnSpot() || !ShineAllowed()) {
        m_sun = false;
        HideShine();
        return;
    }
    // Going on would restart the fade from transparent and repeat the reaction.
    if (m_sun) return;
    m_sun = true;
    if (SunShine) {
        eng::Tweens::Kill(SunShine.Get());
        SunShine->gameObject()->SetActive(true);
        SunShine->SetEnabled(true);
        CUtils::SetOpacity(SunShine.Get(), 0);
        eng::Tweens::Fade(SunShine.Get(), 1.0f, FadeDura).SetLoops(-1, eng::LoopType::Yoyo);
    }
    OnShineOn();
}
