#pragma once
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"

// Moves the top edge of a full-width interface bar below the notch of an iPhone X-class
// screen. Rectangles that do not reach the right edge are left where they are.
class UIRectLayout : public eng::Behaviour {
public:
    // How far the notch reaches into the screen, in reference pixels.
    static constexpr float NotchHeight = 44;

    void Awake() override;

    static void Describe(eng::TypeBuilder<UIRectLayout>& t) { t.Base<eng::Behaviour>(); }
};
