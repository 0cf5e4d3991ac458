/*
 * Registers the animatable properties of Image, Text and CanvasGroup, each under a type name and a
 * property name.
 */
#include "engine/anim/UiAnimProperties.h"

#include "engine/anim/AnimProperties.h"
#include "engine/assets/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {

void RegisterUiAnimProperties() {
    AnimProperties::RegisterColor<Image>("Image", &Image::color, &Image::SetColor);
    // The loader turns a path into a Sprite; SpriteFramePlayer finds this entry by the name
    // "sprite" and loads its frames through it.
    AnimProperties::RegisterAsset<Image, Sprite>("Image", "sprite", &Image::SetSprite,
                                                 [](const std::string& path) { return Resources::Load<Sprite>(path); });
    AnimProperties::RegisterColor<Text>("Text", &Text::color, &Text::SetColor);
    AnimProperties::RegisterFloat<CanvasGroup>("CanvasGroup", "alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha);
}

} // namespace eng
