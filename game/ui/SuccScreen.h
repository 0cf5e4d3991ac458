#pragma once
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

    void ClickNextLevel();
    void ClickVideo();
    // The end event of the screen's coin animation.
    void CoinFlyEnd();

    void Start() override;

    static void Describe(eng::TypeBuilder<SuccScreen>& t);
};
