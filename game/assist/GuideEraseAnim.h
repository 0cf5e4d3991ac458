#pragma once
#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/erase/StampTool.h"
#include "engine/reflect/TypeRegistry.h"

// On the finger's animator state "Guide_Erase" of the erase tutorial. In each loop of the
// state it rubs the picture along the fingertip's path with the scene's stamp tool while
// the loop is past 10 % and before ErasePercent, and from 95 % on makes the areas of the
// Guide_Erase above it whole again, so that every loop starts on the untouched picture.
// The fingertip is the child "finger/ErasePoint" of the animator's object.
class GuideEraseAnim : public eng::StateMachineBehaviour {
public:
    static constexpr const char* StateName = "Guide_Erase";
    static constexpr float RubFrom = 0.1f;
    static constexpr float RestoreFrom = 0.95f;

    // Copied from the Guide_Erase before each play.
    float ErasePercent = 0.4f;

    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;
    void OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& info, int layer) override;

    static void Describe(eng::TypeBuilder<GuideEraseAnim>& t) { t.Field("ErasePercent", &GuideEraseAnim::ErasePercent); }

private:
    // In screen pixels: through the world camera, or as it stands for a fingertip on a canvas.
    eng::Vector2 FingertipScreenPoint() const;

    eng::Ref<eng::StampTool> m_stamp;
    eng::Ref<eng::Transform> m_point;
    eng::Vector2 m_startScreenPoint;
    eng::Vector2 m_lastScreenPoint;
    bool m_startErase = false;
};
