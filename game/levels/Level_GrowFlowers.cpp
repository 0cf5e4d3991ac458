/*
 * Each accepted drop takes the dropped cloud out of Clouds, grows the one it landed on and keeps
 * that receiver in m_finalCloud, so the last receiver is the one OnSucc fades. m_num counts the
 * merges and picks the scale for the next. OnSucc plays the timed finish and reports the win at
 * its end.
 */
#include "game/levels/Level_GrowFlowers.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/core/LevelHost.h"
#include "game/levels/LevelFrame.h"

namespace {
constexpr float kFadeTime = 0.3f;
} // namespace

void Level_GrowFlowers::OnDrop(eng::Ref<eng::Transform> t) {
    if (!Reacts() || !t) return;
    auto* dropped = t->gameObject()->GetComponent<eng::Collider2D>();
    if (!dropped) return;
    std::vector<eng::Collider2D*> clouds;
    for (const auto& c : Clouds) clouds.push_back(c.Get());
    eng::Collider2D* receiver = FirstOverlap(*dropped, clouds);
    if (!receiver) return;

    // A merged cloud must leave the list, or a later drop could still find it as a receiver.
    std::erase_if(Clouds, [dropped](const eng::Ref<eng::Collider2D>& c) { return c.Get() == dropped; });
    eng::Transform* grown = receiver->transform();
    // m_num is still the count before this merge: the first reads CloudScales[0], the third
    // CloudScales[2]. When the list is too short the dropped cloud is just hidden, and the merge
    // still counts.
    if (static_cast<size_t>(m_num) < CloudScales.size()) {
        Combine(*t, *grown, CloudScales[static_cast<size_t>(m_num)]);
    } else {
        eng::Log::Error("Level '", name(), "' has no cloud scale for merge ", m_num + 1);
        t->gameObject()->SetActive(false);
    }
    if (auto* sprite = receiver->gameObject()->GetComponent<eng::SpriteRenderer>()) sprite->SetColor(CloudColor);
    m_finalCloud = receiver->gameObject();
    if (++m_num < Merges) return;
    eng::Vector3 over = LevelFrame::ToWorld(*this, CloudFinalPos);
    // Keeping the old z leaves the cloud's depth unchanged.
    grown->SetPosition({over.x, over.y, grown->position().z});
    Succ();
}

eng::Routine Level_GrowFlowers::OnSucc() {
    if (Rain) Rain->SetActive(true);
    co_await eng::WaitSeconds(1.2f);
    // The references are tested again after the wait, since their objects may have gone meanwhile.
    if (m_finalCloud)
        if (auto* sprite = m_finalCloud->GetComponent<eng::SpriteRenderer>()) eng::Tweens::Fade(sprite, 0, kFadeTime);
    if (Rain) Rain->SetActive(false);
    if (Sun) Sun->SetActive(true);
    co_await eng::WaitSeconds(0.6f);
    if (FlowerSpriteRenderer) FlowerSpriteRenderer->SetSprite(FlowerFinalSprite);
    ShowRightTip(RightPos ? RightPos->position() : transform()->position());
    co_await eng::WaitSeconds(0.3f);
    if (LevelHost* host = LevelHost::Current()) host->GameSuccess();
}
