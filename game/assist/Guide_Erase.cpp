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

void Guide_Erase::OnStartErase() { HideGuides(); }

void Guide_Erase::OnPass() { HideGuides(); }
