#pragma once
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeRegistry.h"

// Keeps an element of a fixed design size inside the room its parent leaves between two
// margins: the element hangs from Top (reference pixels below the parent's top edge) and is
// scaled down, uniformly, when the parent is too short to hold it above Bottom (pixels above
// the parent's bottom edge). The shop's page of vehicles uses it, so it fits on short screens
// and above the banner band.
class FitBetween : public eng::Behaviour {
public:
    float Top = 0;
    float Bottom = 0;

    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

    static void Describe(eng::TypeBuilder<FitBetween>& t) {
        t.Base<eng::Behaviour>().Field("Top", &FitBetween::Top).Field("Bottom", &FitBetween::Bottom);
    }

private:
    void Apply();
};
