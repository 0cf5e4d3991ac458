/*
 * Forwards a press to two events, the item-carrying one first.
 */
#include "game/mechanics/Clickable2d.h"

void Clickable2d::OnPointerDown(const eng::PointerEventData&) { RaiseClick(); }

void Clickable2d::RaiseClick() {
    OnClickItem.Invoke(transform());
    OnClick.Invoke();
}
