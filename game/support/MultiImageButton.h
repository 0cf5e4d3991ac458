#pragma once
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"

// A button drawn from several pictures and labels: every state change tints all the graphics
// on it and below it, not only its target graphic, so the whole button dims, presses and
// lights up as one.
class MultiImageButton : public eng::Button {
public:
    static void Describe(eng::TypeBuilder<MultiImageButton>& t) { t.Base<eng::Button>(); }

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
};
