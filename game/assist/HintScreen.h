#pragma once
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIScreen.h"

class NoAdBubble;
class VideoButton;
class Level_EraseDrawBase;

// The hint popup the screen manager makes under its Popup layer, one per press of the hint
// button (several may be live). As it starts it shows the current level's hints, spending
// one hint on a first hint that is still closed, or, with no hint held, offers a video for
// one. A second hint is opened with BtnTip2 for one more hint. A hint once opened for a
// table row stays open for free.
class HintScreen : public UIScreen {
public:
    eng::Ref<eng::GameObject> RootNoHint;
    eng::Ref<::VideoButton> BtnNoHintVideo;
    eng::Ref<eng::GameObject> RootHint1;
    eng::Ref<eng::Text> Tip0;
    eng::Ref<eng::GameObject> RootHint2;
    eng::Ref<eng::Text> Tip1;
    eng::Ref<eng::Text> Tip2;
    eng::Ref<eng::GameObject> BtnTip2;
    eng::Ref<::VideoButton> BtnTip2Video;
    eng::Ref<eng::Image> BtnVideo;
    eng::Color AdBtnColor = eng::Color::White();
    eng::Color NoAdBtnColor = eng::Color::White();
    eng::Ref<eng::GameObject> AdTextObj;
    eng::Ref<eng::GameObject> WaitObj;
    eng::Ref<::NoAdBubble> NoAdBubble;

    // Bound to BtnTip2: one hint for the second hint.
    void ShowTip2();
    // Bound to BtnTip2Video: a video for one hint, which BtnTip2 then spends.
    void OnClickHint2TipVideo();
    // Bound to BtnNoHintVideo: a video for one hint; the screen closes once it is earned.
    void OnClickNoHintVideo();
    void OnClickClose();
    bool OnBack() override {
        OnClickClose();
        return true;
    }
    // Gives the video button its ready or waiting look.
    void RefreshAdState();

    // The table row (from 1) whose hints this screen shows; 0 before it started.
    int rlevel() const { return m_rlevel; }
    // Hint screens alive now: erase levels hide their cursor while one is up.
    static int LiveCount() { return s_live; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(eng::TypeBuilder<HintScreen>& t);

private:
    // The second hint is shown and both of its buttons go.
    void OpenTip2();
    void OfferTip2();
    void HideEraser();
    // The two video buttons: a rewarded video earns one hint, then onReward runs on the screen
    // if it is still there. No video ready shows the no-video bubble.
    void ShowHintVideo(void (*onReward)(HintScreen& screen));

    int m_rlevel = 0;
    bool m_earser = false;
    // The level whose eraser this screen hid; it gets it back even if another level is
    // current by the time the screen goes.
    eng::Ref<Level_EraseDrawBase> m_earserLevel;
    float m_lastCheckSkipAdsTime = 0;
    bool m_counted = false;

    static int s_live;
};
