#pragma once

// When the success screen's way on passes through the skin reward popup: after every fifth
// level passed for the first time, while a locked skin is left. The popup's Close then
// starts the next level.
class SkinRewardOffer {
public:
    static constexpr int kEveryFirstPasses = 5;

    static bool IsDue();
    // Opens the popup with a random locked skin and records the offer (SkinRewardToPlayed
    // holds the offered id until the popup is left); false when no offer is due or the
    // popup cannot be made.
    static bool TryOffer();
};
