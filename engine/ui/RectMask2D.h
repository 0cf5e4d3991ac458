#pragma once
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

namespace eng {

// Clips what is drawn below its element to the element's screen rectangle, and lets
// presses reach what is below only inside it (a scroll view's viewport).
class RectMask2D : public Behaviour {
public:
    static void Describe(TypeBuilder<RectMask2D>& t) { t.Base<Behaviour>(); }
};

} // namespace eng
