/*
 * Start shows the whole sheet, OnGesture swaps it for the pieces and calls Succ, and OnSucc
 * animates the outcome before the base routine takes over.
 */
#include "game/levels/Level_SplitPaper.h"

#include <algorithm>

#include "engine/input/Gestures.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kSlideTime = 0.3f;
}

void Level_SplitPaper::Start() {
    GestureLevel::Start();
    if (Paper) Paper->gameObject()->SetActive(true);
    for (auto& p : Papers)
        if (p) p->SetActive(false);
}

void Level_SplitPaper::OnGesture(std::span<const eng::Finger> fingers) {
    if (m_IsPaperSplit || !IsGaming() || !Paper || fingers.size() < 2) return;
    if (!(eng::Gestures::PinchFactor(fingers) > ScaleSize)) return;
    // One extra finger that landed off the sheet blocks the split, even beside two good ones.
    bool allOnPaper = std::all_of(fingers.begin(), fingers.end(),
                                  [this](const eng::Finger& f) { return Paper->OverlapPoint(f.StartWorld().xy()); });
    if (!allOnPaper) return;
    // Set before Succ, so later frames of the same pinch stop at the first check.
    m_IsPaperSplit = true;
    Paper->gameObject()->SetActive(false);
    for (auto& p : Papers)
        if (p) p->SetActive(true);
    Succ();
}

eng::Routine Level_SplitPaper::OnSucc() {
    if (Paper2 && PaperTarPos) {
        co_await eng::Tweens::Move(Paper2.Get(), PaperTarPos->position(), kSlideTime);
        // Tested again because the object may have gone during the slide.
        if (Paper2) Paper2->gameObject()->SetActive(false);
    }
    if (People1 && People1Sprite) People1->SetSprite(People1Sprite);
    if (People2 && People2Sprite) People2->SetSprite(People2Sprite);
    co_await eng::WaitSeconds(0.3f);
    co_await Level::OnSucc();
}
