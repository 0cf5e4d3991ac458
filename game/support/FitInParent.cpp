/*
 * Each pass derives one uniform scale from the content size and the parent's room, and writes it
 * only when it differs from the one in place.
 */
#include "game/support/FitInParent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

void FitInParent::Fit() {
    auto* rect = dynamic_cast<eng::RectTransform*>(transform());
    auto* parent = rect ? dynamic_cast<eng::RectTransform*>(rect->parent()) : nullptr;
    if (!parent) return;
    eng::Vector2 size = Size.x > 0 && Size.y > 0 ? Size : eng::Vector2(rect->rect().width, rect->rect().height);
    eng::Rect room = parent->rect();
    if (size.x <= 0 || size.y <= 0) return;
    // A 400 by 300 box in a 332 by 600 parent with Margin 16 gives min(1, 300/400, 568/300) =
    // 0.75.
    float scale = std::min({1.0f, (room.width - 2 * Margin) / size.x, (room.height - 2 * Margin) / size.y});
    // The floor keeps the scale positive even when the margins use up the parent.
    scale = std::max(scale, 0.05f);
    if (scale == m_scale && rect->localScale().x == scale) return;
    m_scale = scale;
    rect->SetLocalScale({scale, scale, 1});
}
