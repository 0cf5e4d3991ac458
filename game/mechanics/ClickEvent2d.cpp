/*
 * Turns a press on a child collider into its parent's click.
 */
#include "game/mechanics/ClickEvent2d.h"

void ClickEvent2d::OnPointerDown(const eng::PointerEventData&) { onClick.Invoke(transform()->parent()); }
