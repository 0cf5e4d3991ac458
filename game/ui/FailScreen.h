#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "game/ui/UISingletonScreen.h"

// The popup after a lost level: a revive paid with a rewarded video (play goes on with the
// same level object), or no thanks, which restarts the level after an interstitial when one
// is due. A ten-second countdown, started by name by the screen's opening animation, shows
// the no-thanks button after 2 s and restarts the level when it runs out.
class FailScreen : public UISingletonScreen<FailScreen> {
public:
    static constexpr float kCountDownSeconds = 10.0f;

    eng::Ref<eng::GameObject> BtnNoThanks;
    eng::Ref<eng::Text> CountdownText;

    void OnClickVideoRevive();
    void OnClickNoThanks();
    // Restarts the current level; with needAds, after an interstitial when one is due.
    void Restart(bool needAds);
    // Bound by name: the opening animation's end event starts it, OnClickNoThanks stops it.
    eng::Routine CountDown();

    void Start() override;
    // No thanks, once its button shows.
    bool OnBack() override;

    static void Describe(eng::TypeBuilder<FailScreen>& t);

private:
    float m_showTime = 0;
};
