#pragma once
#include <memory>

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/Level.h"
#include "game/mechanics/Pencil.h"
#include "game/mechanics/SelectButton.h"

// Base of the levels worked on with a tool: an eraser (the drag-to-stamp tool on the
// Eraser object) and a pencil, two tool buttons that switch between them, and the eraser
// cursor, a picture that follows the finger while it is down. Subclasses judge the
// strokes; this class judges nothing.
class Level_EraseDrawBase : public Level {
public:
    eng::Ref<SelectButton> PencilButton;
    eng::Ref<SelectButton> EraserButton;
    eng::Ref<::Pencil> Pencil;
    eng::Ref<eng::GameObject> Eraser;
    eng::Ref<eng::GameObject> StarParticle;

    // Selects the eraser (true) or the pencil (false). Called by subclasses, the game flow
    // (which picks the tool of the common levels once they are on screen) and the buttons.
    void SetUseErase(bool b);
    // Bound to each tool button's onClick with that button as argument: the pencil button
    // selects the pencil, any other the eraser.
    void OnClickButton(SelectButton* btn);

    // Waits 0.3 s and reports nothing: subclasses that can win replace it.
    eng::Routine OnSucc() override;

    void Start() override;
    // The eraser cursor.
    void Update() override;

    float lastSelectButtonTime() const { return m_lastSelectButtonTime; }
    eng::Transform* eraserCursor() const { return m_eraser.Get(); }


    static void Describe(eng::TypeBuilder<Level_EraseDrawBase>& t) {
        t.Base<Level>()
            .Field("PencilButton", &Level_EraseDrawBase::PencilButton)
            .Field("EraserButton", &Level_EraseDrawBase::EraserButton)
            .Field("Pencil", &Level_EraseDrawBase::Pencil)
            .Field("Eraser", &Level_EraseDrawBase::Eraser)
            .Field("StarParticle", &Level_EraseDrawBase::StarParticle)
            .Method("SetUseErase", &Level_EraseDrawBase::SetUseErase)
            .Method("OnClickButton", &Level_EraseDrawBase::OnClickButton);
    }

protected:
    // The pencil levels' own success flag, in place of IsSucc.
    bool m_succ = false;
    float m_lastSelectButtonTime = 0;
    eng::Ref<eng::Transform> m_eraser;

protected:
    // The success of the common levels: "succ" on Anim, whose closing event calls
    // OnSuccAnimFinish; without Anim the win is reported at once (logged).
    eng::Routine PlaySuccAnim();
    void ReportWin();
    // On a level solved by rubbing, a pencil drawing is a wrong try: the mark, and the
    // drawing goes.
    void RejectPencilDrawing();

private:
    // Made on the first press, as a child of the level; false (once logged) without a template.
    bool MakeCursor();
    void MoveCursorToFinger();
    bool m_noCursor = false;
};
