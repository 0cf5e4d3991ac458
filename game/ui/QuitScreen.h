#pragma once
#include "engine/reflect/TypeRegistry.h"
#include "game/ui/UISingletonScreen.h"

// "Quit the game?", asked when the back key is pressed on the level list. Yes leaves the game
// for the system (on a phone the game goes to the background, on the desktop it ends); no, or
// the back key again, closes the question and the level list stays. Nothing is lost either way:
// every stored value is written the moment it changes.
class QuitScreen : public UISingletonScreen<QuitScreen> {
public:
    void OnClickYes();
    void OnClickNo();

    bool OnBack() override;

    static void Describe(eng::TypeBuilder<QuitScreen>& t) {
        t.Base<UISingletonScreen<QuitScreen>>().Method("OnClickYes", &QuitScreen::OnClickYes).Method("OnClickNo", &QuitScreen::OnClickNo);
    }

private:
    bool m_answered = false;
};
