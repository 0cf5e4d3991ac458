#pragma once
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Level.h"

// The sunshine levels: the player drags the sun (a DragMove, its drop bound to OnDrop)
// along the sky. While the sun stands within SunRadius, horizontally, of SunTargetPos (and
// the level allows it), its glow SunShine pulses, fading in and out every FadeDura; each
// time the glow comes on the level's reaction runs. Off the spot the glow is hidden.
class Level_SunshineBase : public Level {
public:
    eng::Ref<eng::Transform> Sun;
    eng::Ref<eng::SpriteRenderer> SunShine;
    // Only its x position matters.
    eng::Ref<eng::Transform> SunTargetPos;
    float SunRadius = 0.3f;
    float FadeDura = 0.9f;
    // The delay before the people below react to the glow.
    float FinalAnimDura = 0.3f;

    bool sun() const { return m_sun; }

    void OnDrop(eng::Ref<eng::Transform> t);

    static void Describe(eng::TypeBuilder<Level_SunshineBase>& t) {
        t.Base<Level>()
            .Field("Sun", &Level_SunshineBase::Sun)
            .Field("SunShine", &Level_SunshineBase::SunShine)
            .Field("SunTargetPos", &Level_SunshineBase::SunTargetPos)
            .Field("SunRadius", &Level_SunshineBase::SunRadius)
            .Field("FadeDura", &Level_SunshineBase::FadeDura)
            .Field("FinalAnimDura", &Level_SunshineBase::FinalAnimDura)
            .Method("OnDrop", &Level_SunshineBase::OnDrop);
    }

protected:
    // Turns the glow on or off for where the sun stands now; a check while the glow is
    // already on changes nothing.
    void CheckShine();
    // What else the glow needs besides the sun on its spot.
    virtual bool ShineAllowed() const { return true; }
    // Runs every time the glow comes on.
    virtual void OnShineOn() = 0;

private:
    void HideShine();
    bool SunOnSpot() const;

    bool m_sun = false;
};
