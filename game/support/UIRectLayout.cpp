/*
 * Runs once, in Awake, and lowers the rectangle's top offset by NotchHeight, so an offsetMax y of
 * 0 becomes -44.
 */
#include "game/support/UIRectLayout.h"

#include "engine/ui/RectTransform.h"
#include "game/support/DeviceUtil.h"

void UIRectLayout::Awake() {
    if (!DeviceUtil::IsIphoneXDevice()) return;
    auto* rect = dynamic_cast<eng::RectTransform*>(transform());
    if (!rect || rect->anchorMax().x != 1) return;
    eng::Vector2 offset = rect->offsetMax();
    rect->SetOffsetMax({offset.x, offset.y - NotchHeight});
}
