/*
 * Keeps the pencil and the eraser in opposite states and runs the eraser cursor. Start selects the
 * eraser, and a tool button switches tools and notes the time, which subclasses can use to tell
 * that press from work on the picture. Update makes the cursor on the first press, moves it while
 * the finger is down and hides it on release. It does none of this once the level is won, without
 * a host, or while the host's InGroupA holds.
 */
#include "game/mechanics/Level_EraseDrawBase.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/LoadError.h"
#include "game/core/LevelHost.h"
#include "game/mechanics/FingerPoint.h"

namespace {

// Presses outside the play field (the title above, the tool bar below) show no cursor.
constexpr float PlayFieldBottom = -2.64f;
constexpr float PlayFieldTop = 5.0f;

} // namespace


void Level_EraseDrawBase::SetUseErase(bool b) {
    if (Pencil) Pencil->SetEnable(!b);
    if (Eraser) Eraser->SetActive(b);
    if (PencilButton) PencilButton->SetSelect(!b);
    if (EraserButton) EraserButton->SetSelect(b);
}

void Level_EraseDrawBase::OnClickButton(SelectButton* btn) {
    SetUseErase(btn != PencilButton.Get());
    m_lastSelectButtonTime = eng::Time::time();
}

eng::Routine Level_EraseDrawBase::OnSucc() { co_await eng::WaitSeconds(0.3f); }

eng::Routine Level_EraseDrawBase::PlaySuccAnim() {
    if (Anim) {
        Anim->SetBool("succ", true);
    } else {
        eng::Log::Error("Level '", name(), "' has no Anim to play its success; the win is reported at once");
        OnSuccAnimFinish();
    }
    co_return;
}

void Level_EraseDrawBase::ReportWin() {
    if (LevelHost* host = LevelHost::Current()) host->GameSuccess();
}

void Level_EraseDrawBase::RejectPencilDrawing() {
    if (!Pencil) return;
    // Judged before Clear, because IsDraw measures the very points that Clear drops.
    if (Pencil->IsDraw()) ShowWrongTip();
    Pencil->Clear();
}

void Level_EraseDrawBase::Start() {
    SetUseErase(true);
    if (StarParticle) StarParticle->SetActive(false);
}

bool Level_EraseDrawBase::MakeCursor() {
    if (m_noCursor) return false;
    try {
        LevelHost* host = LevelHost::Current();
        std::shared_ptr<eng::Prefab> prefab = host ? host->EraserTemplate() : eng::Resources::LoadPrefab("prefabs/tools/EraserCursor");
        if (prefab) m_eraser = eng::Instantiate(*prefab, transform())->transform();
    } catch (const eng::LoadError& e) {
        eng::Log::Error(e.what());
    }
    // A load error, a null prefab and a missing host template all end here with m_eraser unset.
    // The flag then stays set, so later presses neither retry nor log again.
    if (!m_eraser) {
        eng::Log::Error("No eraser cursor for '", name(), "'; it is not shown");
        m_noCursor = true;
    }
    return !m_noCursor;
}

void Level_EraseDrawBase::MoveCursorToFinger() { m_eraser->SetPosition(FingerWorldPoint()); }

void Level_EraseDrawBase::Update() {
    if (IsSucc()) {
        // A win can come while the finger is still down, so the cursor is put away here rather
        // than by the release branch.
        if (m_eraser && m_eraser->gameObject()->activeSelf()) m_eraser->gameObject()->SetActive(false);
        return;
    }
    LevelHost* host = LevelHost::Current();
    if (!host || host->InGroupA()) return;

    if (eng::Input::GetMouseButtonDown(0)) {
        if (!m_eraser && !MakeCursor()) return;
        eng::GameObject* cursor = m_eraser->gameObject();
        cursor->SetActive(true);
        MoveCursorToFinger();
        float y = m_eraser->position().y;
        // Tested after the move, so y is the finger's own height: -3 hides the cursor, 0 leaves it
        // shown. Holding moves the cursor without showing it, so a press that began outside the
        // field stays hidden even when dragged inside.
        if (y < PlayFieldBottom || y > PlayFieldTop) cursor->SetActive(false);
        if (host->IsHintScreenOpen()) cursor->SetActive(false);
    } else if (eng::Input::GetMouseButtonUp(0) && m_eraser) {
        MoveCursorToFinger();
        m_eraser->gameObject()->SetActive(false);
    } else if (eng::Input::GetMouseButton(0) && m_eraser) {
        MoveCursorToFinger();
    }
}
