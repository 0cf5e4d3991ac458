#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/erase/DestructibleSprite.h"
#include "engine/reflect/TypeRegistry.h"

// The erase demonstration of the first level: while the tutorial is on (level 1 never
// passed), an animated finger rubs the picture with the level's own eraser and the
// picture is made whole again at the end of each loop (GuideEraseAnim, on the finger's
// animator state "Guide_Erase"). The level asset binds the level's onEraseStart to
// OnStartErase, its onSucc to OnPass and the eraser button to OnSelectEraser. Whatever the
// demonstration rubbed is made whole again when the player takes over or the demonstration is
// hidden, so no rubbed patch of it stays on the picture.
class Guide_Erase : public eng::Behaviour {
public:
    // Hidden by this component, never shown by it.
    eng::Ref<eng::GameObject> Guide1;
    // The demonstrating finger.
    eng::Ref<eng::GameObject> Guide2;
    eng::Ref<eng::Animator> Anim1;
    eng::Ref<eng::Animator> Anim2;
    // The end of the rubbing window, as a share of each loop of the demonstration.
    float ErasePercent = 0.4f;
    // What the demonstration rubs and restores.
    std::vector<eng::Ref<eng::DestructibleSprite>> EraseAreas;

    // The demonstration starts again when the eraser is chosen.
    void OnSelectEraser();
    // The player began to rub: the guides go.
    void OnStartErase();
    void OnPass();

    // The game flow activates this object on level 1; the demonstration starts only while
    // the tutorial is on.
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(eng::TypeBuilder<Guide_Erase>& t) {
        t.Base<eng::Behaviour>()
            .Field("Guide1", &Guide_Erase::Guide1)
            .Field("Guide2", &Guide_Erase::Guide2)
            .Field("Anim1", &Guide_Erase::Anim1)
            .Field("Anim2", &Guide_Erase::Anim2)
            .Field("ErasePercent", &Guide_Erase::ErasePercent)
            .Field("EraseAreas", &Guide_Erase::EraseAreas)
            .Method("OnSelectEraser", &Guide_Erase::OnSelectEraser)
            .Method("OnStartErase", &Guide_Erase::OnStartErase)
            .Method("OnPass", &Guide_Erase::OnPass);
    }

private:
    void ShowEraseGuide();
    void HideGuides();
    void RestoreDemoRubbing();

    bool m_demoShown = false;
};
