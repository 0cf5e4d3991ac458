/*
 * The choice is recorded even when there is no picture to tint.
 */
#include "game/mechanics/SelectButton.h"

void SelectButton::SetSelect(bool sel) {
    IsSelect = sel;
    if (Button) Button->SetColor(sel ? SelectColor : eng::Color::White());
}
