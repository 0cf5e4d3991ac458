#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector.h"
#include "engine/reflect/TypeRegistry.h"

// Keeps a popup's content whole on any window: its RectTransform (centred in its parent) is
// scaled down, never up, so that a box of Size reference pixels around its pivot, with Margin
// free on every side, fits inside the parent's rectangle. Checked after every frame's layout,
// so a window or a parent that changes size is followed. Put it on a wrapper, not on something
// an animation scales.
class FitInParent : public eng::Behaviour {
public:
    // What must stay visible; zero takes the object's own rectangle.
    eng::Vector2 Size{0, 0};
    float Margin = 16;

    float scale() const { return m_scale; }

    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }

    static void Describe(eng::TypeBuilder<FitInParent>& t) {
        t.Base<eng::Behaviour>().Field("Size", &FitInParent::Size).Field("Margin", &FitInParent::Margin);
    }

private:
    void Fit();
    float m_scale = 1;
};
