#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ui/UIScreen.h"

// The introduction played once per installation over the first level, on the Top layer.
// While it plays it keeps the first level's tutorial finger hidden, and lets it start
// again when the screen goes.
class FirstStartScreen : public UIScreen {
public:
    // The stored int that records the introduction was shown (1).
    static constexpr const char* ShownStartAnim = "ShownStartAnim";

    // Called by the game flow at start: makes the screen unless it was shown before or is
    // showing now.
    static void Show();
    // The closing event of the screen's own animation. Only now is the introduction marked
    // as shown, so a game closed or killed while it plays shows it again at the next start.
    void OnAnimFinish();
    bool OnBack() override {
        OnAnimFinish();
        return true;
    }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    static void Describe(eng::TypeBuilder<FirstStartScreen>& t);

private:
    void FindGuide();

    bool m_findGuide = false;
    eng::Ref<eng::GameObject> m_guide;
    bool m_isShowGuide = false;
    static inline eng::Ref<FirstStartScreen> s_showing;
};
