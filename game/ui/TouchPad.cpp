/*
 * Hands pointer presses, releases and drags on unchanged to the running game flow, and drops them
 * when there is none.
 */
#include "game/ui/TouchPad.h"

#include "game/core/GamePlay.h"

void TouchPad::OnPointerDown(const eng::PointerEventData& e) {
    if (GamePlay* game = GamePlay::Instance.Get()) game->OnPointerDown(e);
}

void TouchPad::OnPointerUp(const eng::PointerEventData& e) {
    if (GamePlay* game = GamePlay::Instance.Get()) game->OnPointerUp(e);
}

void TouchPad::OnDrag(const eng::PointerEventData& e) {
    if (GamePlay* game = GamePlay::Instance.Get()) game->OnDrag(e);
}
