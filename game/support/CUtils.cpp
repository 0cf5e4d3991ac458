/*
 * Helpers that change the opacity of sprites, images and canvas groups, and one that recognises a
 * tablet by its model name. The opacity setters share a template that rewrites only alpha, and
 * both public fades hand their arguments to one routine.
 */
#include "game/support/CUtils.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/DeviceInfo.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

template <typename T> void SetAlphaOf(T* target, float alpha) {
    if (!target) return;
    eng::Color c = target->color();
    c.a = alpha;
    target->SetColor(c);
}

// Holds the group by handle: the routine outlives the call and may outlive the group.
eng::Routine FadeGroup(eng::Ref<eng::CanvasGroup> group, float alpha, float duration) {
    if (!group) {
        eng::Log::Warning("CUtils.Fade: no canvas group to fade");
        co_return;
    }
    float from = group->alpha();
    float elapsed = 0;
    // Fading from 0.2 to 1 over 0.5 seconds, 0.25 elapsed seconds give 0.2 + 0.8 * 0.5 = 0.6.
    // Capping the ratio at 1 keeps a long last frame from overshooting.
    while (elapsed < duration) {
        elapsed += eng::Time::deltaTime();
        group->SetAlpha(from + (alpha - from) * std::min(elapsed / duration, 1.0f));
        co_await eng::EndOfFrame();
        if (!group) co_return;
    }
    // Does the whole job when the duration is zero or negative, since the loop is then skipped.
    group->SetAlpha(alpha);
}

} // namespace

void CUtils::SetOpacity(eng::SpriteRenderer* renderer, float alpha) { SetAlphaOf(renderer, alpha); }

void CUtils::SetOpacity(eng::Image* image, float alpha) { SetAlphaOf(image, alpha); }

void CUtils::SetSpriteOpacityWithChildren(eng::GameObject* obj, float alpha) {
    if (!obj) return;
    SetOpacity(obj->GetComponent<eng::SpriteRenderer>(), alpha);
    // A child without a sprite renderer passes null, which SetAlphaOf ignores.
    for (eng::Transform* child : obj->transform()->children()) SetOpacity(child->gameObject()->GetComponent<eng::SpriteRenderer>(), alpha);
}

eng::Routine CUtils::FadeIn(eng::CanvasGroup* group, float alpha, float duration) { return FadeGroup(group, alpha, duration); }

eng::Routine CUtils::FadeOut(eng::CanvasGroup* group, float alpha, float duration) { return FadeGroup(group, alpha, duration); }

bool CUtils::IsIpad() {
    std::string model = eng::DeviceInfo::Model();
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : model) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view trimmed = model;
    constexpr std::string_view blanks = " \t\r\n\f\v";
    auto first = trimmed.find_first_not_of(blanks);
    // An empty or blank model has nothing to compare and counts as no tablet.
    if (first == std::string_view::npos) return false;
    trimmed.remove_prefix(first);
    return trimmed.starts_with("ipad");
}
