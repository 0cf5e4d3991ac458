/*
 * Refits the element on enable and on each late update, writing scale and position only when they
 * differ noticeably.
 */
#include "game/ui/FitBetween.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

void FitBetween::Apply() {
    auto* rt = dynamic_cast<eng::RectTransform*>(transform());
    auto* parent = rt ? dynamic_cast<eng::RectTransform*>(rt->parent()) : nullptr;
    if (!rt || !parent) return;
    float room = parent->rect().height - Top - Bottom, height = rt->rect().height;
    // An 800 high element in a room of 600 gets 0.75; a negative room still gives 0.1.
    float scale = height > 0 ? std::clamp(room / height, 0.1f, 1.0f) : 1.0f;
    if (std::fabs(rt->localScale().x - scale) > 1e-4f) rt->SetLocalScale({scale, scale, 1});
    rt->SetAnchorMin({0.5f, 1});
    rt->SetAnchorMax({0.5f, 1});
    rt->SetPivot({0.5f, 1});
    eng::Vector2 at{rt->anchoredPosition().x, -Top};
    if ((rt->anchoredPosition() - at).Length() > 0.01f) rt->SetAnchoredPosition(at);
}
