#pragma once
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"

// The tutorial popup. The game flow calls OnStartGame one frame after each level start and
// OnGameFinish on entering its result state; the tutorial itself lives in the level
// objects (Guide_Erase, Guide_1, Guide_2), so these do nothing.
class GuideScreen : public eng::Behaviour {
public:
    void Hide() {}
    void OnStartGame() {}
    void OnGameFinish() {}
    void Next() {}

    static void Describe(eng::TypeBuilder<GuideScreen>& t) {
        t.Base<eng::Behaviour>()
            .Method("Hide", &GuideScreen::Hide)
            .Method("OnStartGame", &GuideScreen::OnStartGame)
            .Method("OnGameFinish", &GuideScreen::OnGameFinish)
            .Method("Next", &GuideScreen::Next);
    }
};
