/*
 * Listens for the back key while enabled and forwards each press to the screen manager, if there
 * is one.
 */
#include "game/ui/BackKey.h"

#include "engine/core/GameObject.h"
#include "engine/services/PhoneBridge.h"
#include "game/ui/UIManager.h"

void BackKey::OnEnable() { eng::PhoneBridge::Current().RegisterBackListener(gameObject()->name()); }

// The name is read again here, so it must not change while the component is enabled.
void BackKey::OnDisable() { eng::PhoneBridge::Current().UnregisterBackListener(gameObject()->name()); }

void BackKey::_OnBackKey() {
    if (UIManager* ui = UIManager::Instance.Get()) ui->OnBack();
}
