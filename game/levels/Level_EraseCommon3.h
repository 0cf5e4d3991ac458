#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/erase/StampTool.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/mechanics/EraseTarget.h"
#include "game/mechanics/Level_EraseDrawBase.h"

// The one-stroke erase level: every target area must be rubbed away in one continuous
// stroke, without erasing an error area before the targets are done. Each press restores
// the whole picture first; each release gives the verdict. A failed stroke is answered
// by the first erased error area's trigger, or else the first erased target's boolean
// (a partial answer), and the picture comes back: at once when an animation answered,
// else 0.5 s later unless a new press comes first. The level never fails.
//
// The level switches its stamp tool itself: enabled only during a stroke. The game flow
// selects the eraser and hides the tool buttons once the level is on screen; until then
// nothing is judged.
class Level_EraseCommon3 : public Level_EraseDrawBase {
public:
    LevelTool FixedTool() const override { return LevelTool::Eraser; }
    eng::Ref<eng::StampTool> Stamp;
    std::vector<EraseTarget> TargetAreas;
    std::vector<EraseTarget> ErrorAreas;
    // Cleared on the win, never measured.
    std::vector<EraseTarget> FinalHideAreas;
    // Counting pixels walks whole masks, so a stroke checks the error areas this seldom.
    float CheckInterval = 0.1f;
    eng::Event<> onEraseStart;

    // Bound to the pencil's onDrawEnd: a drawing earns the wrong mark; the stroke is wiped.
    virtual void OnDrawEnd();
    // Decoys earn nothing in this level.
    virtual void OnEraseFalse(eng::Ref<eng::Transform>) {}

    // Every area whole again. Also run as a delayed call by this name.
    void ResetLevel();
    // From the level's animation events: a stroke begins without a press.
    void EnableErase();
    // The closing event of the wrong-answer animations.
    void OnWrongAnimFinish() {}

    // Sets "succ" on Anim; the success animation's closing event calls OnSuccAnimFinish.
    eng::Routine OnSucc() override;
    void OnSuccAnimFinish() override;

    void Start() override;
    void Update() override;

    bool erasing() const { return m_erasing; }
    bool wrong() const { return m_wrong; }

    static void Describe(eng::TypeBuilder<Level_EraseCommon3>& t) {
        t.Base<Level_EraseDrawBase>()
            .Field("Stamp", &Level_EraseCommon3::Stamp)
            .Field("TargetAreas", &Level_EraseCommon3::TargetAreas)
            .Field("ErrorAreas", &Level_EraseCommon3::ErrorAreas)
            .Field("FinalHideAreas", &Level_EraseCommon3::FinalHideAreas)
            .Field("CheckInterval", &Level_EraseCommon3::CheckInterval)
            .Field("onEraseStart", &Level_EraseCommon3::onEraseStart)
            .Method("OnDrawEnd", &Level_EraseCommon3::OnDrawEnd)
            .Method("OnEraseFalse", &Level_EraseCommon3::OnEraseFalse)
            .Method("ResetLevel", &Level_EraseCommon3::ResetLevel)
            .Method("EnableErase", &Level_EraseCommon3::EnableErase)
            .Method("OnWrongAnimFinish", &Level_EraseCommon3::OnWrongAnimFinish);
    }

    // A failed stroke that no animation answers stays on screen this long.
    static constexpr float ResetDelay = 0.5f;

private:
    void BeginStroke();
    void FinishStroke();
    void Win();
    void AnswerFailedStroke();
    void SetStamp(bool on);
    static bool AllComplete(const std::vector<EraseTarget>& areas);
    static bool AnyComplete(const std::vector<EraseTarget>& areas);

    float m_lastCheckTime = 0;
    bool m_erasing = false;
    bool m_wrong = false;
};
