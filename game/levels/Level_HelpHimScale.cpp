/*
 * Turns pinches into a uniform scale on Target and wins once it is small enough. Start must run
 * first, as the scale it records is the upper limit in ApplyPinch.
 */
#include "game/levels/Level_HelpHimScale.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Gestures.h"

namespace {
// A pinch step this close to 1 is a finger's jitter, not a pinch.
constexpr float kStill = 0.001f;
} // namespace

void Level_HelpHimScale::Start() {
    GestureLevel::Start();
    if (Target) m_startScale = Target->localScale().x;
}

void Level_HelpHimScale::OnGesture(std::span<const eng::Finger> fingers) { ApplyPinch(eng::Gestures::FramePinchFactor(fingers)); }

void Level_HelpHimScale::ApplyPinch(float factor) {
    if (!IsGaming() || !Target || std::abs(factor - 1) <= kStill) return;
    // The upper limit is raised to MinScale for a figure that starts smaller, because std::clamp
    // needs low <= high. A scale of 0.4 and a factor of 0.9 give 0.36, which is under the default
    // TarScale of 0.38 and wins.
    float s = std::clamp(factor * Target->localScale().x, MinScale, std::max(MinScale, m_startScale));
    Target->SetLocalScale({s, s, s});
    if (s >= TarScale) return;
    Target->SetLocalScale({1, 1, 1});
    if (Lion && LionSprite) Lion->SetSprite(LionSprite);
    if (People && PeopleSprite) People->SetSprite(PeopleSprite);
    Succ();
}

void Level_HelpHimScale::OnClick(eng::Ref<eng::Transform>) {
    if (IsGaming()) ShowWrongTip();
}
