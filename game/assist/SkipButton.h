#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"

// A self-contained skip control a screen asset can carry, apart from the in-game screen's
// own skip button: a rewarded video skips the level. While play is on it shows Button
// from StartShowLevel on, while ads are switched on and a skip video is ready, and keeps it
// hidden for 2 s after a press. It sits on another object than Button, so hiding the
// button does not stop its checks.
class SkipButton : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> Button;
    // While false the component never touches Button.
    bool EnableSkip = false;
    int StartShowLevel = 3;

    void OnClickSkip();
    void Hide();
    void UpdateSkipButton();

    void Update() override;

    static void Describe(eng::TypeBuilder<SkipButton>& t);

private:
    float m_lastClickSkipTime = 0;
    float m_lastCheckVideoTime = 0;
};
