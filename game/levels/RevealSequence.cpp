/*
 * Plays a level's closing scene as one routine and supplies the null-checked picture changes for
 * its reveal step.
 */
#include "game/levels/RevealSequence.h"

#include "engine/core/Log.h"
#include "game/core/LevelHost.h"

// The level is held by reference across both waits, so it must outlive the routine; reveal and
// markAt are copies kept by the routine itself.
eng::Routine PlayReveal(Level& level, float firstWait, std::function<void()> reveal, float secondWait,
                        eng::Ref<eng::Transform> markAt) {
    co_await eng::WaitSeconds(firstWait);
    if (reveal) reveal();
    co_await eng::WaitSeconds(secondWait);
    // The position is read after the waits, so a spot moved by the reveal gets its mark where it
    // then stands.
    level.ShowRightTip(markAt ? markAt->position() : level.transform()->position());
    if (LevelHost* host = LevelHost::Current()) host->GameSuccess();
}

void ShowSprite(const Level& level, const char* field, const eng::Ref<eng::SpriteRenderer>& renderer,
                const std::shared_ptr<eng::Sprite>& sprite) {
    if (renderer && sprite) renderer->SetSprite(sprite);
    else eng::Log::Error("Level '", level.name(), "' has no ", field, " to show");
}

void SetShown(const Level& level, const char* field, const eng::Ref<eng::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
    else eng::Log::Error("Level '", level.name(), "' has no ", field, " to ", shown ? "show" : "hide");
}
