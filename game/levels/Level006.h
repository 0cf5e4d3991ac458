#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "game/levels/Level_SunshineBase.h"

// The sleeping tourist: person 0 of Peoples sleeps behind his sunglasses. Tapping a pair of
// glasses (TakeOffGlasses) takes it off and makes its person tappable (the colliders of a
// person who wears glasses are authored disabled). With person 0's glasses off and the sun
// over his spot the glow comes on and, FinalAnimDura later, he is dazzled (BlindPerson
// shows Blind); a tap on him then wins. Every other tap bound to OnClick is a wrong try.
class Level006 : public Level_SunshineBase {
public:
    std::vector<eng::Ref<eng::GameObject>> Peoples;
    // Glasses[i] belong to Peoples[i].
    std::vector<eng::Ref<eng::GameObject>> Glasses;
    std::vector<bool> WearGlasses;
    eng::Ref<eng::SpriteRenderer> BlindPerson;
    std::shared_ptr<eng::Sprite> Blind;

    Level006() { SunRadius = 0.3f; }

    void Start() override;
    void TakeOffGlasses(eng::Ref<eng::Transform> t);
    void OnClick(eng::Ref<eng::Transform> t);

    static void Describe(eng::TypeBuilder<Level006>& t) {
        t.Base<Level_SunshineBase>()
            .Field("Peoples", &Level006::Peoples)
            .Field("Glasses", &Level006::Glasses)
            .Field("WearGlasses", &Level006::WearGlasses)
            .Field("BlindPerson", &Level006::BlindPerson)
            .Field("Blind", &Level006::Blind)
            .Method("TakeOffGlasses", &Level006::TakeOffGlasses)
            .Method("OnClick", &Level006::OnClick);
    }

protected:
    bool ShineAllowed() const override;
    void OnShineOn() override;

private:
    eng::Routine Dazzle();
};
