/*
 * Turns the looping finger animation into real rubbing of the picture. Entering the state finds
 * the stamp tool and the fingertip; each update then stamps the stretch the fingertip moved since
 * the last one, and the end of the loop restores the areas and resets the stroke.
 */
#include "game/assist/GuideEraseAnim.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "game/assist/Guide_Erase.h"

namespace {

// The first stamp tool on an active object of the loaded scenes.
eng::StampTool* FindStampTool() {
    eng::Engine& engine = eng::Engine::Get();
    for (eng::Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
        for (eng::GameObject* root : scene->roots())
            if (auto* tool = root->GetComponentInChildren<eng::StampTool>()) return tool;
    return nullptr;
}

} // namespace

eng::Vector2 GuideEraseAnim::FingertipScreenPoint() const {
    eng::Vector3 at = m_point->position();
    if (m_point->gameObject()->GetComponentInParent<eng::Canvas>()) return at.xy();
    return eng::Input::WorldToScreen(at).xy();
}

void GuideEraseAnim::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
    m_stamp = FindStampTool();
    m_point = animator.transform()->Find("finger/ErasePoint");
    if (!m_point) eng::Log::Error("Erase guide on '", animator.gameObject()->name(), "' has no finger/ErasePoint to rub with");
    m_startScreenPoint = m_point ? FingertipScreenPoint() : eng::Vector2{};
    m_lastScreenPoint = m_startScreenPoint;
    m_startErase = false;
}

void GuideEraseAnim::OnStateUpdate(eng::Animator& animator, const eng::AnimatorStateInfo& info, int) {
    // The share of the current loop: a normalizedTime of 2.3 gives 0.3, which is inside the
    // default window of 0.1 to 0.4.
    float t = info.normalizedTime - std::floor(info.normalizedTime);
    if (t > RubFrom && t < ErasePercent) {
        if (!m_point) return;
        eng::Vector2 p = FingertipScreenPoint();
        // The first update inside the window only records the point; stamping already here would
        // draw a line from the resting position to the finger.
        if (m_startErase) {
            if (!m_stamp) m_stamp = FindStampTool();
            if (m_stamp) m_stamp->StampScreenSegment(m_lastScreenPoint, p);
        }
        m_startErase = true;
        m_lastScreenPoint = p;
    } else if (t >= RestoreFrom) {
        m_startErase = false;
        m_lastScreenPoint = m_startScreenPoint;
        // Runs on each update from RestoreFrom to the end of the loop, not just once.
        if (Guide_Erase* guide = animator.gameObject()->GetComponentInParent<Guide_Erase>())
            for (const eng::Ref<eng::DestructibleSprite>& area : guide->EraseAreas)
                if (area) area->Restore();
    }
}
