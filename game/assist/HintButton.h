#pragma once
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/SpriteFramePlayer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AttrValueBase.h"

class NoAdBubble;
class User;

// The in-game hint button: shows how many hints the player holds (or a video badge when
// none), opens a hint screen, and earns a hint with a rewarded video when none is held and
// the level's first hint is still closed. The in-game screen calls Show and OnGameStart one
// frame after every level start; the number follows HintNum and Hint1List by their
// listeners for as long as the button lives.
class HintButton : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> BtnHint;
    eng::Ref<eng::Text> HintNumText;
    eng::Ref<eng::RectTransform> Bg;
    float initWidth = 40;
    float numWidth = 40;
    eng::Ref<eng::GameObject> NumTip;
    eng::Ref<eng::GameObject> VideoTip;
    eng::Ref<eng::Animator> NumAnim;
    eng::Ref<eng::SpriteFramePlayer> HintAim;
    std::shared_ptr<eng::SpriteFrames> DefaultAnim;
    std::shared_ptr<eng::SpriteFrames> GotAnim;
    eng::Ref<eng::Image> AdIcon;
    eng::Ref<eng::CanvasGroup> CanvasGroup;
    eng::Ref<::NoAdBubble> NoAdBubble;

    void Show();
    void Hide();
    void OnGameStart();
    void OnClickHint();

    // Shows `num` hints; a negative number is put right in the profile instead (whose
    // listener then shows 0).
    void Refresh(int num);
    // Fades the button to half when no hint video is ready.
    void RefreshAdState();
    // Whether the current level's first hint is open, with the row taken over the game's
    // 110 levels.
    static bool IsGot();

    int lastShown() const { return m_last; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(eng::TypeBuilder<HintButton>& t);

private:
    void Listen();
    void StopListening();

    int m_last = 0;
    float m_lastCheckSkipAdsTime = 0;
    // The profile the listeners were added to: a test may swap the profile while the
    // button lives, and the old one must not be touched once it is gone.
    std::weak_ptr<::User> m_listenedUser;
    AttrValueBase<int>::ListenerId m_hintNumListener = 0;
    AttrValueBase<int>::ListenerId m_hint1ListListener = 0;
};
