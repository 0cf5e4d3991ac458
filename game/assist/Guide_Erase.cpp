#include "game/assist/Guide_Erase.h"

#include "game/core/LevelHost.h"
#include "game/assist/GuideEraseAnim.h"

void Guide_Erase::OnEnable() {
    LevelHost* host = LevelHost::Current();
    if (host && host->IsGuideLevel()) ShowEraseGuide();
    else HideGuides();
}

void Guide_Erase::ShowEraseGuide() {
    if (Guide1) Guide1->SetActive(false);
    if (Guide2) {
        // Shown afresh, so that its animator has been enabled, and gone back to its default
        // state as enabling does, before the play below; also when the finger is being
        // activated together with this object, whose OnEnable runs before its children's.
        Guide2->SetActive(false);
        Guide2->SetActive(true);
    }
    m_demoShown = true;
    if (!Anim2) return;
    for (GuideEraseAnim* anim : Anim2->GetBehaviours<GuideEraseAnim>()) anim->ErasePercent = ErasePercent;
    Anim2->Play(GuideEraseAnim::StateName, 0, 0);
}

void Guide_Erase::HideGuides() {
    if (Guide1) Guide1->SetActive(false);
    if (Guide2) Guide2->SetActive(false);
}

void Guide_Erase::OnSelectEraser() {
    if (gameObject()->activeInHierarchy()) ShowEraseGuide();
}

void Guide_Erase::OnDisable() { RestoreDemoRubbing(); }

// The player's own strokes come after this (the eraser stamps late in the frame), so only the
// demonstration's rubbing is undone.
void Guide_Erase::OnStartErase() {
    RestoreDemoRubbing();
    HideGuides();
}

void Guide_Erase::OnPass() {
    m_demoShown = false;
    HideGuides();
}

void Guide_Erase::RestoreDemoRubbing() {
    if (!m_demoShown) return;
    m_demoShown = false;
    for (const eng::Ref<eng::DestructibleSprite>& area : EraseAreas)
        if (area) area->Restore();
}
