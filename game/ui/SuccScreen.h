#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/NoAdBubble.h"
#include "game/ui/UISingletonScreen.h"

// The popup after a won level: the level number, the level's pass text, and the way on,
// the next level or a rewarded video that earns one more hint and then goes on.
class SuccScreen : public UISingletonScreen<SuccScreen> {
public:
    eng::Ref<eng::Text> LevelText;
    eng::Ref<eng::Text> PassText;
    // The video button's picture, tinted with WaitColor when no video was ready at start.
    eng::Ref<eng::Image> BtnHint;
    eng::Ref<eng::GameObject> VideoIcon;
    eng::Ref<eng::GameObject> WaitVideo;
    eng::Color WaitColor = eng::Color::White();
    // Blocks input while the coin animation plays.
    eng::Ref<eng::GameObject> TouchMask;
    eng::Ref<::NoAdBubble> NoAdBubble;
    // Shown with what a first pass earned ("+10"); the next button then lets the coins
    // fly into the counter by the animator's "CoinFly" trigger before going on.
    eng::Ref<eng::GameObject> CoinReward;
    eng::Ref<eng::Text> CoinRewardText;
    eng::Ref<eng::Animator> Anim;
    // The player's current vehicle, driving across the screen below the card.
    eng::Ref<eng::Image> Vehicle;
    float DriveSeconds = 3.2f;

    void ClickNextLevel();
    void ClickVideo();
    // The end event of the screen's coin animation.
    void CoinFlyEnd();
    // The level list, as the play screen's home button would (the level is passed and stored);
    // nothing while the coins fly.
    bool OnBack() override;

    void Start() override;

private:
    // The next level, through the skin reward popup when one is due.
    void GoOn();
    void DriveVehicle();
    bool m_flying = false;
public:

    static void Describe(eng::TypeBuilder<SuccScreen>& t);
};
