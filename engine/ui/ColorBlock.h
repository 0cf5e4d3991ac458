#pragma once
#include "engine/core/Color.h"
#include "engine/reflect/TypeBuilder.h"

namespace eng {

// The tints of a button or field by state, and how long a change of tint takes (real
// seconds). Each tint is multiplied by colorMultiplier.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    static void Describe(TypeBuilder<ColorBlock>& t) {
        t.Field("normalColor", &ColorBlock::normalColor)
            .Field("highlightedColor", &ColorBlock::highlightedColor)
            .Field("pressedColor", &ColorBlock::pressedColor)
            .Field("selectedColor", &ColorBlock::selectedColor)
            .Field("disabledColor", &ColorBlock::disabledColor)
            .Field("colorMultiplier", &ColorBlock::colorMultiplier)
            .Field("fadeDuration", &ColorBlock::fadeDuration);
    }
};

} // namespace eng
