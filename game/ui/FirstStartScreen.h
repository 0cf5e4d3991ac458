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

    // Called by the game flow at start: makes the screen unless it was shown before. The
    // mark is stored first, so a game closed during the introduction does not replay it.
    static void Show();
    // The closing event of the screen's own animation.
    void OnAnimFinish();
    bool OnBack() override {
        OnAnimFinish();
        return true;
    }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    static void Describe(eng::TypeBuilder<FirstStartScreen>& t);

private:
    void FindGuide();

    bool m_findGuide = false;
    eng::Ref<eng::GameObject> m_guide;
    bool m_isShowGuide = false;
};
