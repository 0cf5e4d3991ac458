#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/mechanics/EraseStep.h"
#include "game/mechanics/Level_EraseDrawBase.h"

// The staged erase level: the steps are uncovered strictly in order. Each release at
// least StepDura after the last completed step tests only the current step; when all its
// targets are free it completes, sets the animator boolean complete<i> (counting from 0)
// and the next step becomes current. At most one step completes per release, so rubbing
// a later step early completes it at the first release after it became current. The
// last step completing wins.
class Level_EraseCommon2 : public Level_EraseDrawBase {
public:
    LevelTool FixedTool() const override { return LevelTool::Eraser; }
    std::vector<EraseStep> EraseSteps;
    float StepDura = 0.1f;

    // Bound to the press of a decoy part: the wrong mark there while the eraser is selected.
    virtual void OnEraseFalse(eng::Ref<eng::Transform> t);
    // Bound to the pencil's onDrawEnd: a drawing earns the wrong mark; the stroke is wiped.
    virtual void OnDrawEnd();

    // Sets "succ" on Anim; the success animation's closing event calls OnSuccAnimFinish.
    eng::Routine OnSucc() override;
    void OnSuccAnimFinish() override;

    void Start() override;
    void Update() override;

    int step() const { return m_step; }
    float lastStepTime() const { return m_lastStepTime; }

    static void Describe(eng::TypeBuilder<Level_EraseCommon2>& t) {
        t.Base<Level_EraseDrawBase>()
            .Field("EraseSteps", &Level_EraseCommon2::EraseSteps)
            .Field("StepDura", &Level_EraseCommon2::StepDura)
            .Method("OnEraseFalse", &Level_EraseCommon2::OnEraseFalse)
            .Method("OnDrawEnd", &Level_EraseCommon2::OnDrawEnd);
    }

private:
    void JudgeRelease();
    bool AllStepsComplete() const;

    std::vector<eng::Collider2D*> m_results;
    float m_lastStepTime = 0;
    int m_step = 0;
};
