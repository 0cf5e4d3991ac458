/*
 * Each drop is matched by index to the piece's own slot, where it snaps or may earn the wrong
 * mark. The whole board is then tested, so the drop that completes it starts Solved, which lines
 * the pieces up and reports the win. From then on m_succ turns further drops away.
 */
#include "game/levels/Level_Puzzle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/core/LevelHost.h"
#include "game/mechanics/DragMove.h"

namespace {
// Shared by the glides and the wait in Solved, so the right mark appears once the pieces have
// arrived.
constexpr float kSnapDura = 0.3f;
}

void Level_Puzzle::Start() {
    if (Items.size() != ItemsPos.size())
        eng::Log::Error("Puzzle '", name(), "' has ", Items.size(), " pieces but ", ItemsPos.size(),
                        " slots; the pieces without a slot never fit");
}

float Level_Puzzle::Distance2D(const eng::Transform& a, const eng::Transform& b) {
    return eng::Vector2::Distance(a.position().xy(), b.position().xy());
}

// Judges where the pieces are now, not where a glide will take them: the last piece counts at
// once, since its drop point was already within Tolerance. Unequal lists or an empty reference
// fail, which lets Solved dereference both lists unchecked.
bool Level_Puzzle::AllInPlace() const {
    if (Items.size() != ItemsPos.size()) return false;
    for (size_t i = 0; i < Items.size(); ++i) {
        if (!Items[i] || !ItemsPos[i]) return false;
        if (Distance2D(*Items[i], *ItemsPos[i]) > Tolerance) return false;
    }
    return true;
}

eng::Transform* Level_Puzzle::OtherSlotNear(const eng::Transform& t, size_t own) const {
    for (size_t j = 0; j < ItemsPos.size(); ++j)
        if (j != own && ItemsPos[j] && Distance2D(t, *ItemsPos[j]) < Tolerance) return ItemsPos[j].Get();
    return nullptr;
}

void Level_Puzzle::OnDrop(eng::Ref<eng::Transform> t) {
    if (!IsGaming() || m_succ || !t) return;
    for (size_t i = 0; i < Items.size() && i < ItemsPos.size(); ++i) {
        if (Items[i] != t || !ItemsPos[i]) continue;
        // With Tolerance 0.02, a piece dropped 0.015 away snaps; one dropped 0.05 away is at most
        // compared with the other slots.
        if (Distance2D(*t, *ItemsPos[i]) < Tolerance) {
            if (auto* drag = t->gameObject()->GetComponent<DragMove>()) drag->MoveBack = false;
            eng::Tweens::Move(t.Get(), ItemsPos[i]->position(), kSnapDura);
        } else if (eng::Transform* wrong = WrongSlotMark ? OtherSlotNear(*t, i) : nullptr) {
            ShowWrongTip(wrong->position());
        }
        break;
    }
    if (!AllInPlace()) return;
    m_succ = true;
    StartRoutine(Solved(), "Solved");
}

eng::Routine Level_Puzzle::Solved() {
    for (size_t i = 0; i < Items.size(); ++i) {
        eng::Transform* piece = Items[i].Get();
        // The last piece's snap has only just begun; it is stopped so that two moves do not drive
        // one transform.
        eng::Tweens::Kill(piece);
        eng::Tweens::Move(piece, ItemsPos[i]->position(), kSnapDura);
    }
    co_await eng::WaitSeconds(kSnapDura);
    ShowRightTip(RightPos ? RightPos->position() : transform()->position());
    onSucc.Invoke();
    co_await eng::WaitSeconds(1.1f);
    if (LevelHost* host = LevelHost::Current()) host->GameSuccess();
}
