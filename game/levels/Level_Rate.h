#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/BoolAttrValue.h"
#include "game/core/Level.h"

// "Which is the best game?", and the game's one request for a store rating. Each tap on an
// option (press events bound to OnClick) moves the check mark CheckImg onto it; a wrong
// option earns the wrong mark at RightPos, Target (this game) wins. The win opens the
// rating dialog Dlg, whose two buttons both end the level as won: Rate opens the game's
// store page through the phone bridge, and no interstitial follows it in this play; Close
// just goes on. Progress never waits on a rating: once the player has rated or closed the
// dialog (stored under "RateAnswered"), the right tap wins with the plain right mark and
// the dialog never shows again.
class Level_Rate : public Level {
public:
    static constexpr const char* AnsweredKey = "RateAnswered";

    eng::Ref<eng::Transform> Target;
    eng::Ref<eng::GameObject> CheckImg;
    eng::Ref<eng::GameObject> Dlg;

    // The player rated or closed the dialog, in this play or an earlier one.
    bool answered() const { return m_answered.Value(); }

    void Start() override;
    void OnClick(eng::Ref<eng::Transform> t);
    eng::Routine OnSucc() override;
    void Rate();
    void Close();

    static void Describe(eng::TypeBuilder<Level_Rate>& t) {
        t.Base<Level>()
            .Field("Target", &Level_Rate::Target)
            .Field("CheckImg", &Level_Rate::CheckImg)
            .Field("Dlg", &Level_Rate::Dlg)
            .Method("OnClick", &Level_Rate::OnClick)
            .Method("Rate", &Level_Rate::Rate)
            .Method("Close", &Level_Rate::Close);
    }

private:
    // Hides the dialog and keeps the answer; false when the dialog was not up.
    bool Answer();

    BoolAttrValue m_answered{AnsweredKey, false};
};
