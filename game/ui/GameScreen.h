#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIScreen.h"

class HintButton;

// The heads-up display over a level being played: level number, hint, skip (paid with a
// rewarded video, shown while one is ready), restart, back to the level list, settings
// and skins.
class GameScreen : public UIScreen {
public:
    eng::Ref<eng::Text> LevelText;
    eng::Ref<::HintButton> HintButton;
    eng::Ref<eng::Animator> BtnReset;
    eng::Ref<eng::GameObject> BtnSkip;
    // The skin button's picture: the current vehicle's icon, kept up to date while shown.
    eng::Ref<eng::Image> SkinIcon;

    void SetLevel(int lv);
    void OnGameStart();
    void Show() {}
    void Hide() {}
    void OnGameFinished() {}
    void PlayResetNotify() {}
    void SetScore(int) {}
    void SetProgresss(float, bool) {}
    void ShowScoreTip() {}
    void ShowSkinButton() {}
    void HideSkinButton(bool) {}

    void OnClickSkip();
    void OnClickReset();
    void OnClickBack();
    void OnClickSetting();
    void OnClickSkin();

    // During play, what the home button does; while a won or lost level waits for its screen,
    // nothing.
    bool OnBack() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(eng::TypeBuilder<GameScreen>& t);

private:
    void ShowSkipWhenReady();
    void ShowCurrentSkin();
    float m_lastCheckSkipAdsTime = 0;
    int m_skinListener = 0;
};
