#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "game/levels/Level_SunshineBase.h"

// The sunbathers: the first time the sun's glow comes on over the beach a short scene
// plays by itself: the single Person tans (Person1), then overdoes it (Person2) while the
// group Persons1 turns golden, and the level is won with the right mark at FinalPos. Taps
// bound to OnClick before that scene are wrong tries; during it they do nothing.
class Level007 : public Level_SunshineBase {
public:
    eng::Ref<eng::SpriteRenderer> Persons1;
    std::shared_ptr<eng::Sprite> Persons1Sprite;
    eng::Ref<eng::SpriteRenderer> Person;
    std::shared_ptr<eng::Sprite> Person1;
    std::shared_ptr<eng::Sprite> Person2;
    eng::Ref<eng::Transform> FinalPos;

    static constexpr float SecondTanDelay = 0.9f;
    static constexpr float WinDelay = 0.5f;

    Level007() { SunRadius = 0.5f; }

    bool finalStarted() const { return m_final; }

    void OnClick(eng::Ref<eng::Transform> t);

    static void Describe(eng::TypeBuilder<Level007>& t) {
        t.Base<Level_SunshineBase>()
            .Field("Persons1", &Level007::Persons1)
            .Field("Persons1Sprite", &Level007::Persons1Sprite)
            .Field("Person", &Level007::Person)
            .Field("Person1", &Level007::Person1)
            .Field("Person2", &Level007::Person2)
            .Field("FinalPos", &Level007::FinalPos)
            .Method("OnClick", &Level007::OnClick);
    }

protected:
    void OnShineOn() override;

private:
    eng::Routine FinalScene();

    bool m_final = false;
};
