/*
 * Plays one timed scene when the glow first comes on and ends it with the win. m_final keeps the
 * scene from starting twice and silences wrong taps from then on.
 */
#include "game/levels/Level007.h"

#include "game/levels/WinAtOnce.h"

void Level007::OnShineOn() {
    if (m_final) return;
    m_final = true;
    StartRoutine(FinalScene(), "FinalScene");
}

// Runs to its end even if the sun is moved away meanwhile.
eng::Routine Level007::FinalScene() {
    co_await eng::WaitSeconds(FinalAnimDura);
    if (Person) Person->SetSprite(Person1);
    co_await eng::WaitSeconds(SecondTanDelay);
    if (Person) Person->SetSprite(Person2);
    if (Persons1) Persons1->SetSprite(Persons1Sprite);
    co_await eng::WaitSeconds(WinDelay);
    // Without FinalPos the level's own position is used.
    WinAtOnce(*this, FinalPos ? FinalPos->position() : transform()->position());
}

void Level007::OnClick(eng::Ref<eng::Transform>) {
    if (!m_final) ShowWrongTip();
}
