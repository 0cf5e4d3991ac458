/*
 * Tracks two conditions, the answer's changed face in m_showFace and the cloud over the sun by a
 * fresh overlap test, and the handler that finds both met calls Succ. Start only logs lists that
 * do not fit; the handlers check their indexes themselves.
 */
#include "game/levels/Level002.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "game/mechanics/DragMove.h"

void Level002::Start() {
    if (Chars.size() != CharSprites.size())
        eng::Log::Error("Level '", name(), "' has ", Chars.size(), " characters but ", CharSprites.size(),
                        " pictures for them");
    // With AnswerIndex 1, at least two characters are needed.
    if (Chars.size() <= AnswerIndex) eng::Log::Error("Level '", name(), "' has no character ", AnswerIndex, " to cheer up");
}

bool Level002::CloudCoversSun() const { return Cloud && Sun && eng::Physics2D::Distance(*Cloud, *Sun).isOverlapped; }

void Level002::StartRain() {
    if (Rain) Rain->SetActive(true);
}

void Level002::OnClick(eng::Ref<eng::Transform> t) {
    if (IsSucc() || !IsGaming() || !t) return;
    auto* renderer = t->gameObject()->GetComponent<eng::SpriteRenderer>();
    // The test of renderer keeps a tapped object without one from matching an empty entry of
    // Chars.
    auto it = std::find_if(Chars.begin(), Chars.end(), [renderer](auto& c) { return renderer && c.Get() == renderer; });
    if (it == Chars.end()) return;
    size_t index = static_cast<size_t>(it - Chars.begin());
    if (index < CharSprites.size()) renderer->SetSprite(CharSprites[index]);
    if (index != AnswerIndex) return;
    m_showFace = true;
    // The cloud may be held over the sun and not dropped yet: that counts too.
    if (CloudCoversSun()) {
        StartRain();
        Succ();
    }
}

void Level002::OnDrop(eng::Ref<eng::Transform>) {
    if (IsSucc() || !IsGaming() || !CloudCoversSun()) return;
    // With dragging off the cloud stays put, so the overlap still holds when a later tap on the
    // answer tests it.
    if (auto* drag = Cloud->gameObject()->GetComponent<DragMove>()) drag->EnableDrag = false;
    StartRain();
    if (m_showFace) Succ();
}

eng::Routine Level002::OnSucc() {
    co_await eng::WaitSeconds(0.2f);
    if (Chars.size() > AnswerIndex && Chars[AnswerIndex]) Chars[AnswerIndex]->SetSprite(FinalSprite);
    co_await Level::OnSucc();
}
