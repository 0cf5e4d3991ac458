/*
 * Takes one answer: m_answered makes later presses do nothing while the destroyed screen may still
 * receive them. Back counts as No.
 */
#include "game/ui/QuitScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/PhoneBridge.h"

void QuitScreen::OnClickYes() {
    if (m_answered) return;
    m_answered = true;
    eng::Log::Info("Quit the game: yes");
    eng::Destroy(gameObject());
    eng::PhoneBridge::Current().ReturnToSystem();
}

void QuitScreen::OnClickNo() {
    if (m_answered) return;
    m_answered = true;
    eng::Destroy(gameObject());
}

bool QuitScreen::OnBack() {
    OnClickNo();
    return true;
}
